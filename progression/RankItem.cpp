/*
 * Writes a row's rank, name and value into its labels, passing over any label that is not set.
 */
#include "progression/RankItem.h"

#include "engine/Label.h"

namespace fe {

void RankItem::Set(int rank, const std::string& name, const std::string& value) {
    if (RankLabel) {
        RankLabel->SetText(std::to_string(rank));
    }
    if (NameLabel) {
        NameLabel->SetText(name);
    }
    if (ValueLabel) {
        ValueLabel->SetText(value);
    }
}

}  // namespace fe
