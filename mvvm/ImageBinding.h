#pragma once

#include "mvvm/Binding.h"

namespace fe {

namespace engine {
class Image;
}

// Shows the followed property's picture in the image on the same object; any value that is not
// a picture clears the picture.
class ImageBinding : public Binding {
public:
    void Awake() override;
    void SetContext(BindingContext context) override;
    void OnPropertyChanged(const BindingValue& newValue) override;
    std::unique_ptr<engine::Component> Copy() const override { return CopyAs<ImageBinding>(); }

private:
    engine::Image* ImageElement();
    engine::Image* _image = nullptr;
};

}  // namespace fe
