// veltnt-cli itself: a small program that links nothing but the C and C++ runtime. The tools, with
// Qt and the libraries Qt brings (TLS, Kerberos, proxies, ICU), live in modules loaded only when a
// run needs them: asking for the version costs what a C program costs, not the ten-odd milliseconds
// the dynamic loader spends on Qt's libraries; ping or traceroute load a module that needs Qt Core
// only (veltnt-cli-icmp.so), dns and ipscan one without Qt Network (veltnt-cli-dns.so), rather
// than every tool's libraries (veltnt-cli-tools.so).

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <unistd.h>

#define VELT_TEXT(x) #x
#define VELT_NUMBER(x) VELT_TEXT(x)
#if VELT_VERSION_REVISION < 10
#define VELT_REVISION_PAD "00"
#elif VELT_VERSION_REVISION < 100
#define VELT_REVISION_PAD "0"
#else
#define VELT_REVISION_PAD ""
#endif

namespace {

// "Velt Network Tools (V4.2.001)", as the tools' own version line says it (a test compares the
// two): the revision is padded to three digits.
constexpr char VersionLine[] = VELT_PRODUCT_NAME " (V" VELT_NUMBER(VELT_VERSION_MAJOR) "." VELT_NUMBER(
    VELT_VERSION_MINOR) "." VELT_REVISION_PAD VELT_NUMBER(VELT_VERSION_REVISION) ")\n";

// The folder this program was started from, as the system knows it: the library is looked for
// beside it and never where the environment or the working folder would say.
std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return {};
    std::string folder(path, static_cast<size_t>(length));
    return folder.substr(0, folder.rfind('/'));
}

// The module for a run: the small ICMP one for ping and traceroute, the name tools' one for dns
// and ipscan, else the one with every tool (which also answers the help and every usage error).
const char* moduleFor(int argc, char* argv[]) {
    const char* tool = argc >= 2 ? argv[1] : "";
    if (std::strcmp(tool, "ping") == 0 || std::strcmp(tool, "traceroute") == 0)
        return "veltnt-cli-icmp.so";
    if (std::strcmp(tool, "dns") == 0 || std::strcmp(tool, "ipscan") == 0)
        return "veltnt-cli-dns.so";
    return "veltnt-cli-tools.so";
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-V") == 0)) {
        std::fputs(VersionLine, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const std::string folder = programFolder();
    const std::string module = moduleFor(argc, argv);
    // Installed: the package's private library folder; in the build folder: right beside.
    const std::string candidates[] = {folder + "/" VELT_CLI_TOOLS_FROM_BINDIR + module, folder + "/" + module};
    void* tools = nullptr;
    std::string failure;
    for (const std::string& candidate : candidates) {
        if (::access(candidate.c_str(), F_OK) != 0)
            continue;
        tools = ::dlopen(candidate.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (tools)
            break;
        failure = ::dlerror();
    }
    using Run = int (*)(int, char**);
    Run run = tools ? reinterpret_cast<Run>(::dlsym(tools, "veltnt_cli_run")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "veltnt-cli: cannot load its tools (%s)\n",
                     failure.empty() ? (module + " not found beside the program or in its library folder").c_str()
                                     : failure.c_str());
        return 1;
    }
    return run(argc, argv);
}
