// Seed corpora for the fuzz targets, made from the repository's own inputs:
//   fuzz_make_seeds OUT_DIR FILE...
// A .toml file seeds the manifest target. A .rs file seeds the lexed target
// with its text and each derive-bearing item in it, and the wire target with
// those items in the input encoding. Seeds are named by a hash of their bytes.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "platform/lexer.hpp"
#include "platform/wire.hpp"

namespace fs = std::filesystem;
using zarvo::tokens::Token;
using zarvo::tokens::TokenStream;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void write_seed(const fs::path& dir, std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  std::ofstream(dir / name, std::ios::binary) << bytes;
}

bool mentions_derive(const TokenStream& stream) {
  for (const Token& t : stream) {
    if (t.is_ident("FromValue") || t.is_ident("FromRow")) return true;
    if (t.is_group() && mentions_derive(t.stream)) return true;
  }
  return false;
}

// Top-level items: each ends at a `;` or a brace group outside any group.
std::vector<TokenStream> items(const TokenStream& file) {
  std::vector<TokenStream> found;
  TokenStream item;
  for (const Token& t : file) {
    item.push_back(t);
    if (t.is_punct(';') || t.is_group(zarvo::tokens::Delimiter::Brace)) {
      found.push_back(std::move(item));
      item.clear();
    }
  }
  return found;
}

void seed_rust(const fs::path& out, const std::string& text) {
  write_seed(out / "lexed_derive", text);
  auto lexed = zarvo::lexer::lex(text);
  const auto* file = std::get_if<TokenStream>(&lexed);
  if (!file) return;
  std::vector<TokenStream> derived;
  for (TokenStream& item : items(*file)) {
    if (mentions_derive(item)) derived.push_back(std::move(item));
  }
  // A golden input is one item without the derive attribute.
  if (derived.empty()) derived.push_back(*file);
  for (const TokenStream& item : derived) {
    write_seed(out / "lexed_derive", zarvo::tokens::to_string(item));
    const auto bytes = zarvo::wire::encode_input(item);
    write_seed(out / "wire_entry",
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR FILE...\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  for (const char* target : {"lexed_derive", "wire_entry", "manifest"}) fs::create_directories(out / target);
  for (int i = 2; i < argc; ++i) {
    const fs::path path = argv[i];
    const std::string text = read_file(path);
    if (path.extension() == ".toml") {
      write_seed(out / "manifest", text);
    } else {
      seed_rust(out, text);
    }
  }
  return 0;
}
