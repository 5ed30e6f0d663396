#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/ui/Picture.h"

// A picture that shows one sprite per language (a title logo with text in it): imageList
// holds the sprite of each text-table column, in column order.
class LocalizationImage : public platform::CopyableComponent<LocalizationImage> {
public:
    LocalizationImage() = default;
    // A copy looks up its own picture when the original used the picture on its own object.
    LocalizationImage(const LocalizationImage& other);

    platform::Handle<platform::ui::Picture> image;  // taken from its own object when empty
    int index = 0;                                  // nothing reads it
    std::vector<std::string> imageList;

    // Shows the sprite of the current column; nothing when the current language is no column
    // or the list has no sprite for it.
    void ChangeImage();
    void ChangeImage(int column);

protected:
    void OnEnable() override;
};
