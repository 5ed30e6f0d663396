#pragma once

#include <string>
#include <string_view>

namespace testserver::account {

// Passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
class PasswordHash {
public:
    // The work factor for new hashes; a stored hash keeps the count it was made with.
    static constexpr int DefaultIterations = 100000;

    static std::string Make(std::string_view password, int iterations = DefaultIterations);
    // Constant-time comparison; a malformed stored hash never matches.
    static bool Matches(std::string_view password, std::string_view stored);
    // A random token of `bytes` bytes as lower-case hex (account uids).
    static std::string RandomHex(int bytes);
};

}  // namespace testserver::account
