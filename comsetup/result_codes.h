#pragma once
// Result codes of the library's exports.
namespace parvex {

constexpr int kDone = 0;
constexpr int kMissingArgument = 3;  // a required pointer is null

}  // namespace parvex
