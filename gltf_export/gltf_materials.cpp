/*
 * Makes glTF materials, textures and page images when faces first ask for them, and caches each
 * one by its key so that faces sharing a key share the result. MaterialOf asks TextureOf for a
 * page's texture. TextureOf adds one shared sampler the first time it runs, then one image and
 * texture per page, and queues the image as pending with no pixels yet. EncodePages must run after
 * the last MaterialOf call. It takes each pending page's PNG from `pngs_` and either puts it in
 * the buffer as a view or holds it in the image for a side file, depending on whether `imageStem_`
 * is empty.
 */
#include "gltf_materials.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "world/page_pixels.h"

namespace gltf_export {

namespace {

constexpr int kNearest = 9728;
constexpr int kClampToEdge = 33071;

// Pads to at least three digits: page 7 gives "007" and page 1234 gives "1234"; eight chars fit
// any 16-bit value and its terminator.
std::string PageNumber(std::uint16_t page) {
    char number[8];
    std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(page));
    return number;
}

}  // namespace

GltfMaterials::GltfMaterials(tinygltf::Model& model, GltfBuffer& buffer, PagePngs& pngs, std::string imageStem)
    : model_(model), buffer_(buffer), pngs_(pngs), imageStem_(std::move(imageStem)) {}

int GltfMaterials::TextureOf(std::uint16_t page) {
    if (const auto known = textures_.find(page); known != textures_.end()) return known->second;
    // The sampler is made only once a texture exists, so a model without pages has no sampler;
    // every texture points at this same one.
    if (sampler_ < 0) {
        tinygltf::Sampler sampler;
        sampler.magFilter = kNearest;
        sampler.wrapS = kClampToEdge;
        sampler.wrapT = kClampToEdge;
        model_.samplers.push_back(sampler);
        sampler_ = static_cast<int>(model_.samplers.size() - 1);
    }
    tinygltf::Image image;
    image.name = "page " + std::to_string(page);
    image.mimeType = "image/png";
    image.extras = tinygltf::Value(tinygltf::Value::Object{{"page", tinygltf::Value(static_cast<int>(page))}});
    // With stem "model", page 7 is named "model_page_007.png"; the size is set here because the
    // PNG bytes arrive only in EncodePages.
    if (!imageStem_.empty()) {
        image.uri = imageStem_ + "_page_" + PageNumber(page) + ".png";
        image.width = world::kPageSide;
        image.height = world::kPageSide;
    }
    model_.images.push_back(std::move(image));
    // Records the image's index, the one just pushed, so that EncodePages can fill that image
    // later.
    pending_.push_back(PendingPage{page, static_cast<int>(model_.images.size() - 1)});
    tinygltf::Texture texture;
    texture.sampler = sampler_;
    texture.source = static_cast<int>(model_.images.size() - 1);
    model_.textures.push_back(texture);
    const int index = static_cast<int>(model_.textures.size() - 1);
    textures_.emplace(page, index);
    return index;
}

bool GltfMaterials::EncodePages(std::string* error) {
    for (const PendingPage& pending : pending_) {
        std::vector<std::uint8_t> png = pngs_.Take(pending.page);
        // An empty PNG counts as failure, and the loop stops at the first one; pending_ is then
        // not cleared and Finish is not called.
        if (png.empty()) {
            *error = "page " + std::to_string(pending.page) + " cannot be encoded as a PNG";
            return false;
        }
        tinygltf::Image& image = model_.images[static_cast<std::size_t>(pending.image)];
        if (imageStem_.empty()) {
            image.bufferView = buffer_.AddView(png.data(), png.size());
        } else {
            // Held in the image until the writer puts it beside the model.
            image.image = std::move(png);
        }
    }
    pending_.clear();
    pngs_.Finish();
    return true;
}

int GltfMaterials::MaterialOf(const world::FaceTexture& texture, bool doubleSided) {
    // Two object textures on the same page with the same blend and sidedness give one material,
    // whatever their coordinates.
    const auto key = std::make_tuple(texture.page, static_cast<int>(texture.blend), doubleSided);
    if (const auto known = materials_.find(key); known != materials_.end()) return known->second;
    tinygltf::Material material;
    // A face with kNoPage gets an untextured material: it has no base colour texture and no page
    // in its extras.
    material.name = texture.page == world::kNoPage ? std::string("untextured") : "page " + std::to_string(texture.page);
    tinygltf::Value::Object extras;
    if (texture.page != world::kNoPage) {
        material.pbrMetallicRoughness.baseColorTexture.index = TextureOf(texture.page);
        extras.emplace("page", tinygltf::Value(static_cast<int>(texture.page)));
    }
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    switch (texture.blend) {
        case world::BlendMode::Opaque:
            break;
        case world::BlendMode::AlphaTest:
            material.alphaMode = "MASK";
            material.name += ", alpha-tested";
            break;
        case world::BlendMode::Additive:
            // glTF has no additive blend: blended, and noted for the user.
            material.alphaMode = "BLEND";
            material.name += ", additive";
            extras.emplace("additive", tinygltf::Value(true));
            break;
    }
    material.doubleSided = doubleSided;
    if (doubleSided) material.name += ", double-sided";
    // Every material, textured or not, carries the unlit extension as an empty object.
    material.extensions.emplace(kUnlitExtension, tinygltf::Value(tinygltf::Value::Object{}));
    material.extras = tinygltf::Value(std::move(extras));
    model_.materials.push_back(std::move(material));
    const int index = static_cast<int>(model_.materials.size() - 1);
    materials_.emplace(key, index);
    return index;
}

}  // namespace gltf_export
