/*
 * Supplies the contact screen's wording and default support address to the base class, which does
 * the work.
 */
#include "services/support/ContactManager.h"

#include "data/Language.h"
#include "services/support/ContactSettings.h"
#include "services/support/ContactTexts.h"

namespace {

// Looked up on every call, so a language change shows the next time a text is read.
const ContactTexts& Texts() { return ContactTexts::ForLanguage(static_cast<int>(Language::NowLanguage)); }

}  // namespace

// Only a default: the base uses it while no address is stored under this class's key.
ContactManager::ContactManager() { _mailAddressDfault = ContactSettings::SupportMailAddress; }

std::string ContactManager::TitleText() const { return Texts().title; }
std::string ContactManager::DescriptionText() const { return Texts().description; }
std::string ContactManager::ErrorText() const { return Texts().error; }
std::string ContactManager::ExampleMailAddress() const {
    return std::string(Texts().examplePrefix) + ContactSettings::ExampleMailAddress;
}
std::string ContactManager::Caution() const { return Texts().caution; }
std::vector<ContactManager::CategoryEntry> ContactManager::Category() const { return Texts().categories; }
