#!/usr/bin/env bash
# The bash completion offers exactly what veltnt-cli --help and each tool's --help list: the tools,
# every option (an option the help names but the completion lacks fails, and the other way round),
# and a value after exactly those options that take one.
# Usage: check_completion.sh VELTNT-CLI COMPLETION-FILE
set -uo pipefail
cli=$1 completion=$2
# shellcheck source=/dev/null
source "$completion" || exit 1
status=0
fail() { echo "FAIL: $*"; status=1; }

# What the completion offers for the words typed so far (the last is the one being completed).
offers() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _veltnt_cli
    ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort -u | tr '\n' ' '
}
# The options a help text lists: "  -x, --long <value>  text" or "  --long  text"; with "=" when the
# option takes a value.
help_options() {
    sed -n '/^Options:/,/^$/p' | grep -E '^  +-' | while read -r line; do
        local names=${line%%  *} value=""
        [[ $names == *"<"* ]] && value="="
        names=${names%% <*}
        for name in ${names//,/ }; do printf '%s\n' "$name$value"; done
    done | sort -u | tr '\n' ' '
}
plain() { tr ' ' '\n' <<<"$1" | sed 's/=$//' | grep . | sort -u | tr '\n' ' '; }

top_help=$("$cli" --help)
tools=$(sed -n '/^Tools:/,/^$/p' <<<"$top_help" | grep -E '^  [a-z]' | awk '{print $1}' | sort | tr '\n' ' ')
[[ -n "$tools" ]] || fail "veltnt-cli --help lists no tools"
[[ "$(offers veltnt-cli '')" == "$tools" ]] || fail "tools: help lists '$tools', completion offers '$(offers veltnt-cli '')'"
top=$(help_options <<<"$top_help")
[[ "$(offers veltnt-cli -)" == "$(plain "$top")" ]] ||
    fail "veltnt-cli options: help lists '$(plain "$top")', completion offers '$(offers veltnt-cli -)'"

for tool in $tools; do
    listed=$(help_options < <("$cli" "$tool" --help))
    [[ -n "$listed" ]] || fail "$tool --help lists no options"
    offered=$(offers veltnt-cli "$tool" -)
    if [[ "$offered" != "$(plain "$listed")" ]]; then
        fail "$tool: --help lists '$(plain "$listed")', completion offers '$offered'"
        continue
    fi
    for option in $listed; do
        # After an option that takes a value no option is offered; after one that takes none, all are.
        after=$(offers veltnt-cli "$tool" "${option%=}" -)
        if [[ $option == *= ]]; then
            [[ -z "$after" ]] || fail "$tool ${option%=} takes a value, but the completion offers '$after' after it"
        else
            [[ "$after" == "$offered" ]] || fail "$tool $option takes no value, but the completion offers '$after' after it"
        fi
    done
    echo "$tool: $(wc -w <<<"$listed") options, as --help lists them"
done

# Values the completion knows: the output formats, with and without "=".
[[ "$(offers veltnt-cli ping --format '')" == "csv json report text tsv " ]] || fail "--format offers '$(offers veltnt-cli ping --format '')'"
[[ "$(offers veltnt-cli ping --format = j)" == "json " ]] || fail "--format=j offers '$(offers veltnt-cli ping --format = j)'"
[[ "$(offers veltnt-cli dns -t mx)" == "MX " ]] || fail "dns -t mx offers '$(offers veltnt-cli dns -t mx)'"
exit $status
