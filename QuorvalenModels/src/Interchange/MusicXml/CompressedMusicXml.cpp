/*
 * Recognises a zipped score by its first four bytes and, on request, unpacks the one entry that
 * the package's container description points to, with GuitarProContainer doing the zip work and
 * pugixml the parsing.
 */
#include "Interchange/MusicXml/CompressedMusicXml.h"

#include "QuorvalenModels/Interchange/GuitarPro/GuitarProContainer.h"

#include <pugixml.hpp>

#include <string>

namespace qv::musicxml {

namespace {

// A view over the caller's memory, not a copy, so those bytes must outlive it.
std::span<const std::uint8_t> unsignedBytes(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace

bool isCompressed(std::span<const std::byte> bytes)
{
    return bytes.size() >= 4 && bytes[0] == std::byte{'P'} && bytes[1] == std::byte{'K'}
           && bytes[2] == std::byte{0x03} && bytes[3] == std::byte{0x04};
}

std::optional<std::vector<std::uint8_t>> compressedRootFile(std::span<const std::byte> bytes)
{
    const auto package = unsignedBytes(bytes);
    const auto description = GuitarProContainer::zipEntry("META-INF/container.xml", package);
    if (!description) {
        return std::nullopt;
    }
    pugi::xml_document document;
    if (!document.load_buffer(description->data(), description->size(), pugi::parse_default)) {
        return std::nullopt;
    }
    // pugixml yields null nodes and an empty value for missing elements, so the empty-path check
    // covers the whole chain.
    const pugi::xml_node rootFile = document.child("container").child("rootfiles").child("rootfile");
    const std::string path = rootFile.attribute("full-path").value();
    if (path.empty()) {
        return std::nullopt;
    }
    return GuitarProContainer::zipEntry(path, package);
}

} // namespace qv::musicxml
