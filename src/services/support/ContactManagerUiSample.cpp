/*
 * Feeds the contact form with the Japanese text table and the addresses from the contact settings.
 * The constructor sets the fallback support address, and the getters copy their text out of the
 * shared table at each call.
 */
#include "services/support/ContactManagerUiSample.h"

#include "services/support/ContactSettings.h"
#include "services/support/ContactTexts.h"

ContactManagerUiSample::ContactManagerUiSample() { _mailAddressDfault = ContactSettings::SupportMailAddress; }

std::string ContactManagerUiSample::TitleText() const { return ContactTexts::Japanese().title; }
std::string ContactManagerUiSample::DescriptionText() const { return ContactTexts::Japanese().description; }
std::string ContactManagerUiSample::ErrorText() const { return ContactTexts::Japanese().error; }
std::string ContactManagerUiSample::ExampleMailAddress() const {
    // The prefix is made a std::string first because two C strings cannot be joined with +.
    return std::string(ContactTexts::Japanese().examplePrefix) + ContactSettings::ExampleMailAddress;
}
std::string ContactManagerUiSample::Caution() const { return ContactTexts::Japanese().caution; }
std::vector<ContactManagerUiSample::CategoryEntry> ContactManagerUiSample::Category() const {
    return ContactTexts::Japanese().categories;
}
