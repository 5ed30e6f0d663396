#pragma once

#include <string>
#include <vector>

#include "services/support/ContactManagerUiBase.h"

// The sample screen of the twin contact base: the Japanese texts only, and placeholder ids.
class ContactManagerUiSample : public QM::ContactManagerUiBase {
public:
    ContactManagerUiSample();

    std::string TitleText() const override;
    std::string DescriptionText() const override;
    std::string ErrorText() const override;
    std::string ExampleMailAddress() const override;
    std::string GenerateId() const override { return "GenerateId"; }
    std::string PublicId() const override { return "PublicId"; }
    std::string Caution() const override;
    std::vector<CategoryEntry> Category() const override;

protected:
    std::string ClassName() const override { return "ContactManagerUiSample"; }
};
