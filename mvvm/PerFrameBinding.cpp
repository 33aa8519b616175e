/*
 * Applies the current value again on each Update, without waiting for a notice.
 */
#include "mvvm/PerFrameBinding.h"

namespace fe {

void PerFrameBinding::Update() { ApplyCurrent(); }

}  // namespace fe
