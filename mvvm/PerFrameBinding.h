#pragma once

#include "mvvm/GeneralBinding.h"

namespace fe {

// A general binding that also re-reads and re-applies its property every frame while its object
// is active: for properties computed when read, which announce nothing (such as whether an
// upgrade is affordable).
class PerFrameBinding : public GeneralBinding {
public:
    void Update() override;
    std::unique_ptr<engine::Component> Copy() const override { return CopyGeneral<PerFrameBinding>(); }
};

}  // namespace fe
