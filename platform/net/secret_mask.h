#pragma once
// Secrets (passwords, logins, tokens) kept out of texts meant for users and logs: error texts, and
// a peer's answers, which may echo what they were sent.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ordax::net {

// A secret shorter than this, in characters, is masked only where it stands alone.
inline constexpr std::size_t kShortSecretLength = 8;

// The UTF-8 text with each non-empty secret replaced by mask, longest secret first (so that
// "user:password" goes as a whole before "password"). A secret of kShortSecretLength characters or
// more is masked wherever it stands. A shorter one is masked only where no letter or digit is glued
// to it (a letter or digit of its own at that end and one of the text beside it; the hex digits of a
// percent escape such as "%3D" are a separator, not part of a word): a short password
// found inside a longer word or number is not that password, and masking it there would rewrite
// the word and tell where the password's characters stand.
std::string maskSecrets(std::string text, std::vector<std::string> secrets, std::string_view mask = "***");

}  // namespace ordax::net
