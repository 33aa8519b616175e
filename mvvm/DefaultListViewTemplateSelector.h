#pragma once

#include "mvvm/IListViewTemplateSelector.h"

namespace fe {

// Picks the first mapping, in order, whose type name is exactly the data item's simple type name.
class DefaultListViewTemplateSelector : public IListViewTemplateSelector {
public:
    const TypeTemplateMapping* SelectTemplateCore(const std::vector<TypeTemplateMapping>& availableTemplates,
                                                  const BindingContext& dataItem) override;
};

}  // namespace fe
