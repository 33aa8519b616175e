#pragma once

#include <vector>

#include "mvvm/BindingContext.h"
#include "mvvm/TypeTemplateMapping.h"

namespace fe {

// Chooses the template of a data item; null means the item gets no entry.
class IListViewTemplateSelector {
public:
    virtual ~IListViewTemplateSelector() = default;
    virtual const TypeTemplateMapping* SelectTemplateCore(const std::vector<TypeTemplateMapping>& availableTemplates,
                                                          const BindingContext& dataItem) = 0;
};

}  // namespace fe
