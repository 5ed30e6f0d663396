#pragma once

#include <string>
#include <vector>

#include "services/support/ContactManagerBase.h"

// The game's contact screen: its texts and mail categories in the player's language (Japanese,
// English, and Chinese for every other language).
class ContactManager : public QM::ContactManagerBase {
public:
    ContactManager();

    std::string TitleText() const override;
    std::string DescriptionText() const override;
    std::string ErrorText() const override;
    std::string ExampleMailAddress() const override;
    // Placeholders: the base reads the stored player id itself.
    std::string GenerateId() const override { return "GenerateId"; }
    std::string PublicId() const override { return "PublicId"; }
    std::string Caution() const override;
    std::vector<CategoryEntry> Category() const override;

protected:
    std::string ClassName() const override { return "ContactManager"; }
};
