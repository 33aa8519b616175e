/*
 * Passes the picture name in a bound value to the Image beside it, which is looked up once and
 * kept.
 */
#include "mvvm/ImageBinding.h"

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace fe {

void ImageBinding::Awake() { ImageElement(); }

engine::Image* ImageBinding::ImageElement() {
    // Only a found Image is kept, so while there is none each call searches again.
    if (!_image) {
        _image = GetGameObject().GetComponent<engine::Image>();
    }
    return _image;
}

void ImageBinding::SetContext(BindingContext context) {
    HoldContext(context);
    ApplyCurrent();
}

void ImageBinding::OnPropertyChanged(const BindingValue& newValue) {
    auto* image = ImageElement();
    if (!image) {
        ReportOnce("no Image on the object");
        return;
    }
    const auto* picture = std::get_if<PictureName>(&newValue);
    image->SetPicture(picture ? picture->name : std::string());
}

}  // namespace fe
