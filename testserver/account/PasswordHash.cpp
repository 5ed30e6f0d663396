/*
 * Makes, parses and checks salted password hashes, and supplies random hex tokens, using OpenSSL.
 * Make draws a fresh salt and writes the scheme, count, salt and hash into one string; Matches
 * splits that string and repeats the derivation with the stored salt and count. Both must keep the
 * same layout, or stored hashes stop matching.
 */
#include "account/PasswordHash.h"

#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace testserver::account {

namespace {

constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
constexpr const char* Scheme = "pbkdf2-sha256";

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: byte 0xa7 gives "a7".
        out += Digits[bytes[i] >> 4];
        out += Digits[bytes[i] & 15];
    }
    return out;
}

bool FromHex(std::string_view text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    // Upper-case digits are refused, which suits Hex's lower-case output.
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]);
        const int lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations) {
    std::vector<unsigned char> hash(HashBytes);
    // OpenSSL returns 1 on success; anything else throws, so a failed derivation cannot pass as a
    // zero-filled hash.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), HashBytes, hash.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return hash;
}

}  // namespace

std::string PasswordHash::RandomHex(int bytes) {
    std::vector<unsigned char> buffer(static_cast<std::size_t>(bytes));
    if (RAND_bytes(buffer.data(), bytes) != 1) throw std::runtime_error("no random bytes");
    return Hex(buffer.data(), buffer.size());
}

std::string PasswordHash::Make(std::string_view password, int iterations) {
    // A new salt for each call gives equal passwords different stored strings.
    std::vector<unsigned char> salt(SaltBytes);
    if (RAND_bytes(salt.data(), SaltBytes) != 1) throw std::runtime_error("no random bytes");
    const auto hash = Derive(password, salt, iterations);
    return std::string(Scheme) + "$" + std::to_string(iterations) + "$" + Hex(salt.data(), salt.size()) + "$" +
           Hex(hash.data(), hash.size());
}

bool PasswordHash::Matches(std::string_view password, std::string_view stored) {
    // Takes the text up to the next '$' and shortens stored past it; an empty part, as after the
    // end, fails.
    const auto next = [&stored](std::string_view& part) {
        const auto cut = stored.find('$');
        part = stored.substr(0, cut);
        stored = cut == std::string_view::npos ? std::string_view() : stored.substr(cut + 1);
        return !part.empty();
    };
    std::string_view scheme, count, saltHex, hashHex;
    if (!next(scheme) || !next(count) || !next(saltHex) || !next(hashHex) || scheme != Scheme) return false;
    int iterations = 0;
    for (const char c : count) {
        // The limit is tested before multiplying, so the largest reachable count is 10,000,000 *
        // 10 + 9 = 100,000,009, which fits an int.
        if (c < '0' || c > '9' || iterations > 10'000'000) return false;
        iterations = iterations * 10 + (c - '0');
    }
    std::vector<unsigned char> salt, expected;
    // The length check must precede the comparison, which reads HashBytes bytes from both buffers.
    if (iterations <= 0 || !FromHex(saltHex, salt) || !FromHex(hashHex, expected) || expected.size() != HashBytes)
        return false;
    const auto hash = Derive(password, salt, iterations);
    return CRYPTO_memcmp(hash.data(), expected.data(), HashBytes) == 0;
}

}  // namespace testserver::account
