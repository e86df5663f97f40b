// SHA-256 of bytes given in parts, through the system's crypto library
// (which uses the processor's SHA instructions where it has them).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

struct evp_md_ctx_st;  // the crypto library's EVP_MD_CTX

namespace document {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(std::span<const std::uint8_t> bytes);
    // The digest of every byte added; the hash is then used up.
    Sha256Digest Finish();

private:
    evp_md_ctx_st* context_;
};

Sha256Digest Sha256Of(std::span<const std::uint8_t> bytes);

// 64 lower-case hexadecimal digits.
std::string DigestText(const Sha256Digest& digest);

}  // namespace document
