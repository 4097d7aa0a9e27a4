#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessary {

/// An absolute address and its components, by RFC 3986:
///
///     https://user:password@example.test:8080/path?query#fragment
///
/// A value that always holds a text which that grammar allows: ASCII, with every escape complete. Text that people
/// write is more than that, and is brought into this form while it is read, as the address bar of a browser does:
///
/// - Scalars beyond ASCII in path, query and fragment are percent-encoded as UTF-8. So are the printable ASCII
///   characters that the grammar has no place for there ("[" in a query, "|"), save "\", which readers of addresses
///   take for a "/" or for itself.
/// - A host with scalars beyond ASCII, written plainly or escaped, becomes the ASCII name that is looked up (IDNA by
///   UTS 46, non-transitional). Needless escapes in a host are undone, and the others get capital digits:
///   "%65xample%3a.test" is "example%3A.test".
/// - An empty port is no port, and a port loses its leading zeros.
///
/// Nothing else is normalised: letter case, "." and ".." in the path and existing escapes stay as they are written.
/// A blank, a control character, "\", a "%" that begins no escape, and ill-formed UTF-8 are refused anywhere.
class URL {
 public:
  /// The longest host that is turned from Unicode into ASCII, in bytes of UTF-8. The name system carries 253 bytes of
  /// ASCII; no longer host than this one could come to so few.
  static constexpr std::size_t maximumUnicodeHostBytes = 1'024;

  /// The address that `text` stands for; absent for a text that is none, and for one without a scheme. Reading takes
  /// time in proportion to the length of the text.
  [[nodiscard]] static std::optional<URL> parse(std::string_view text);

  /// The file URL of an absolute path, with an empty host. The path is taken as it stands, byte for byte. Absent for a
  /// path that does not begin with "/".
  [[nodiscard]] static std::optional<URL> ofFile(std::string_view path);

  /// The whole address. Reading it gives an equal URL.
  [[nodiscard]] const std::string& text() const { return text_; }

  /// The scheme without its ":", in the letter case in which it was written; never empty.
  [[nodiscard]] std::string_view scheme() const { return slice(scheme_); }

  /// The user in front of the host, and the password behind the user's ":", both with their escapes. Either may be
  /// present and empty ("https://@example.test" has an empty user); a password comes only with a user.
  [[nodiscard]] std::optional<std::string_view> encodedUser() const { return slice(user_); }
  [[nodiscard]] std::optional<std::string_view> encodedPassword() const { return slice(password_); }

  /// The host with its escapes. Present, though it may be empty, where "//" follows the scheme. An IP literal stands in
  /// its brackets.
  [[nodiscard]] std::optional<std::string_view> encodedHost() const { return slice(host_); }
  /// The host with its escapes undone: what the address names. It may hold any character that an escape can hide.
  [[nodiscard]] std::optional<std::string> host() const;

  /// The port, 0 to 65,535, where one is written.
  [[nodiscard]] std::optional<std::uint16_t> port() const { return port_; }

  /// The path with its escapes; it may be empty, and begins with "/" otherwise if there is a host.
  [[nodiscard]] std::string_view encodedPath() const { return slice(path_); }
  /// What stands behind the first "?", and behind the first "#", with escapes. Either may be present and empty.
  [[nodiscard]] std::optional<std::string_view> encodedQuery() const { return slice(query_); }
  [[nodiscard]] std::optional<std::string_view> encodedFragment() const { return slice(fragment_); }

  /// Two addresses are equal if their texts are.
  friend bool operator==(const URL& one, const URL& other) { return one.text_ == other.text_; }

 private:
  struct Components;
  /// A stretch of `text_`, in bytes.
  struct Slice {
    std::size_t start = 0;
    std::size_t length = 0;
  };

  URL() = default;
  [[nodiscard]] static bool readAuthority(std::string_view text, Components& components);
  [[nodiscard]] static URL assembled(const Components& components);
  Slice append(std::string_view component);

  [[nodiscard]] std::string_view slice(Slice slice) const {
    return std::string_view(text_).substr(slice.start, slice.length);
  }
  [[nodiscard]] std::optional<std::string_view> slice(const std::optional<Slice>& optional) const {
    if (!optional) return std::nullopt;
    return slice(*optional);
  }

  std::string text_;
  Slice scheme_;
  std::optional<Slice> user_;
  std::optional<Slice> password_;
  std::optional<Slice> host_;
  std::optional<std::uint16_t> port_;
  Slice path_;
  std::optional<Slice> query_;
  std::optional<Slice> fragment_;
};

}  // namespace tessary

template <>
struct std::hash<tessary::URL> {
  std::size_t operator()(const tessary::URL& url) const noexcept { return std::hash<std::string>{}(url.text()); }
};
