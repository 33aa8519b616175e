/*
 * Scans the mappings in order; an empty item or an unmapped type gives null. The result points
 * into the caller's vector, so it lasts only while that vector is unchanged.
 */
#include "mvvm/DefaultListViewTemplateSelector.h"

namespace fe {

const TypeTemplateMapping* DefaultListViewTemplateSelector::SelectTemplateCore(
    const std::vector<TypeTemplateMapping>& availableTemplates, const BindingContext& dataItem) {
    if (dataItem.Empty()) {
        return nullptr;
    }
    const std::string& typeName = dataItem.Table()->TypeName();
    for (const auto& mapping : availableTemplates) {
        if (mapping.TypeName == typeName) {
            return &mapping;
        }
    }
    return nullptr;
}

}  // namespace fe
