#pragma once

namespace velt {

// How a query on the shared connection ended; the pages word their idle state by it.
enum class QueryEnd {
    ServerClosed, // the answer is complete
    Cancelled,    // the user clicked the button again
    Failed,       // no connection, or it broke off
};

} // namespace velt
