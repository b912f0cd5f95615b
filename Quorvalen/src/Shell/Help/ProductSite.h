#pragma once

namespace qv {

// The addresses of the product's web site that the application links to.
namespace ProductSite {

inline constexpr const char* home = "https://quorvalen.app/";
inline constexpr const char* privacyPolicy = "https://quorvalen.app/privacy-policy.html";
inline constexpr const char* supportContact = "https://quorvalen.app/contact.html?sujet=support";

} // namespace ProductSite

} // namespace qv
