/*
 * Wraps the crypto library's digest context for SHA-256: the constructor makes and starts a
 * context, Add feeds it the parts in order, Finish writes the 32 bytes, and the destructor frees
 * the context; Sha256Of and DigestText build on it.
 */
#include "sha256.h"

#include <openssl/evp.h>

#include <new>

namespace document {

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    // When the context cannot be made or started, it is freed and the failure is thrown as
    // bad_alloc.
    if (context_ == nullptr || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::bad_alloc();
    }
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(context_);
}

void Sha256::Add(std::span<const std::uint8_t> bytes) {
    // An empty part adds nothing, so it is skipped.
    if (!bytes.empty()) EVP_DigestUpdate(context_, bytes.data(), bytes.size());
}

Sha256Digest Sha256::Finish() {
    Sha256Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest.data(), &length);
    return digest;
}

Sha256Digest Sha256Of(std::span<const std::uint8_t> bytes) {
    Sha256 hash;
    hash.Add(bytes);
    return hash.Finish();
}

std::string DigestText(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        // The high half of each byte comes first: 0xa7 gives "a7".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

}  // namespace document
