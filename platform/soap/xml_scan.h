#pragma once
// A linear pass over a message before it is tokenized. XML tokenizers check an element's attributes
// for duplicates in quadratic time and look prefixes up through every declaration in scope, so a
// reply of a few megabytes with hundreds of thousands of attributes on one element can stall them
// for hours. Counting first, in one pass, keeps the cost of any message proportional to its size.
#include <cstddef>
#include <string_view>

namespace ordax::soap {

struct MarkupLimits {
    int maxAttributesPerElement;
    std::ptrdiff_t maxAttributes;
    int maxNamespaceDeclarationsInScope;
    int maxDepth;
};

// Throws SoapError when an element carries too many attributes, the message too many in all, too
// many namespace declarations are in scope at once, or elements nest too deep. Malformed markup is
// left for the tokenizer to refuse.
void checkMarkupCounts(std::string_view xml, const MarkupLimits& limits);

}  // namespace ordax::soap
