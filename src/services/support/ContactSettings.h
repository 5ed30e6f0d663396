#pragma once

// The contact mail's fixed values, set for this build: the support address the mail goes to
// (when none is stored), the webmail service's domain that completes the player's account
// name, and the example address the form shows. The subject starts with the app's product
// name (the device facts' productName).
namespace ContactSettings {

inline constexpr const char* SupportMailAddress = "support@badminton.example.com";
// With its "@": appended to the account name the player types.
inline constexpr const char* WebmailDomain = "@gmail.com";
inline constexpr const char* ExampleMailAddress = "badminton.player@gmail.com";

}  // namespace ContactSettings
