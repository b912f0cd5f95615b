#pragma once

#include "QuorvalenBacking/IReal/IRealSong.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace qv::ireal {

/// Every song link ("irealb://…") in a text such as a pasted message or a web page, in
/// order; a link ends at a quote, "<", white space or a line end. [any thread]
std::vector<std::string> findLinks(std::string_view text);

/// The readable songs of one link, in link order, at most `limit` of them; pieces that are
/// no song are left out.
std::vector<Song> songs(std::string_view link, std::size_t limit = std::numeric_limits<std::size_t>::max());

/// The text with "&amp;", "&quot;", "&apos;", "&lt;", "&gt;" and numeric references replaced;
/// anything else that starts with "&" stays as written.
std::string decodeEntities(std::string_view text);

/// The text with every "%XX" replaced by its byte, and a "%" that starts no such escape kept
/// as written; none when the bytes are not UTF-8.
std::optional<std::string> percentDecoded(std::string_view text);

} // namespace qv::ireal
