#pragma once

#include <cstdint>

namespace Velloc::MVVM::Internal {

// The next object id. One counter serves every view model of every model type.
struct __Incrementor {
    inline static std::int32_t Value = 0;
};

}  // namespace Velloc::MVVM::Internal
