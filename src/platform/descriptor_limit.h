#pragma once

namespace velt {

// Raises this process's soft limit of open descriptors to its hard limit where the system allows
// it, so a scan may keep many connects in flight. Returns the soft limit in force afterwards.
long raiseDescriptorLimit();

} // namespace velt
