/*
 * Shows the sprite that matches the text table's current language. Enabling registers the
 * component with Localization, then sets the sprite at once. The form without a parameter turns
 * the language name into a column, and the column form finds the picture if needed and sets it.
 */
#include "data/LocalizationImage.h"

#include "data/Localization.h"
#include "platform/GameObject.h"

LocalizationImage::LocalizationImage(const LocalizationImage& other)
    : platform::CopyableComponent<LocalizationImage>(other), index(other.index), imageList(other.imageList) {
    bool ownPicture = other.image && &other.image->GetGameObject() == &other.GetGameObject();
    // A picture on another object stays shared by the original and the copy.
    if (!ownPicture) image = other.image;
}

void LocalizationImage::OnEnable() {
    if (imageList.empty()) return;
    Localization::SetLocalizationImage(this);
    ChangeImage();
}

void LocalizationImage::ChangeImage() {
    const std::vector<std::string>& languages = Localization::Languages();
    const std::string& current = Localization::CurrentLanguage();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (languages[i] == current) {
            ChangeImage(static_cast<int>(i));
            return;
        }
    }
}

void LocalizationImage::ChangeImage(int column) {
    // A copy left without a picture by the constructor finds its own here.
    if (!image) image = GetComponent<platform::ui::Picture>();
    if (!image || column < 0 || static_cast<std::size_t>(column) >= imageList.size()) return;
    image->SetSprite(imageList[static_cast<std::size_t>(column)]);
}
