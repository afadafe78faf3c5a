// The shared flags of the services (ads and analytics facades). Names and defaults:
// state_module.cpp.
#pragma once

namespace dig {

struct CustomAnalyticsState {
    inline static int ConsentValue;  // cached "ConsentValue"; -1 until first read
};

}  // namespace dig
