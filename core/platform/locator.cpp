#include "platform/locator.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/lexer.hpp"
#include "platform/toml.hpp"

namespace zarvo::locator {

namespace {

std::string locator_underscored(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c == '-') c = '_';
  }
  return out;
}

void locator_collect(const toml::Value* table, std::vector<Dependency>& out) {
  if (!table) return;
  for (const toml::Entry& entry : table->as_table().entries()) {
    Dependency dependency{entry.key, {}, false};
    if (entry.value.is_table()) {
      if (const std::string* package = entry.value.string_at("package")) {
        dependency.package = *package;
      }
      if (const std::string* path = entry.value.string_at("path")) dependency.path = *path;
      const toml::Value* workspace = entry.value.as_table().find("workspace");
      dependency.inherited =
          workspace && workspace->type() == toml::Type::Boolean && workspace->as_bool();
    } else if (!entry.value.is_string()) {
      continue;
    }
    out.push_back(std::move(dependency));
  }
}

// The tables of one kind, both spellings, at the top and under every
// [target.…] table.
void locator_collect_kind(const toml::Value& root, std::string_view dashed,
                          std::vector<Dependency>& out) {
  const std::string underscored = locator_underscored(dashed);
  locator_collect(root.table_at(dashed), out);
  if (underscored != dashed) locator_collect(root.table_at(underscored), out);
  if (const toml::Value* targets = root.table_at("target")) {
    for (const toml::Entry& target : targets->as_table().entries()) {
      locator_collect(target.value.table_at(dashed), out);
      if (underscored != dashed) locator_collect(target.value.table_at(underscored), out);
    }
  }
}

// The answer for the package itself. Its library, the library's unit tests
// and the library built as another package's dependency name it `crate`;
// binaries, examples, integration tests, benches and doctests are crates of
// their own that reach the library under its crate name.
Answer locator_self_answer(const Manifest& manifest, const Environment& environment) {
  const bool own_crate =
      environment.bin_name || environment.target_tmpdir || environment.rustdoc_test_path ||
      (environment.crate_name && *environment.crate_name != manifest.library_name);
  if (!own_crate) return Answer::itself();
  if (!lexer::is_identifier(manifest.library_name)) return Answer::failure();
  return Answer::local_name(manifest.library_name);
}

// The root's entry that an inherited dependency stands for.
const Dependency* locator_shared_entry(const Dependency& dependency, const Manifest* workspace_root) {
  if (!workspace_root) return nullptr;
  for (const Dependency& shared : workspace_root->workspace_dependencies) {
    if (shared.key == dependency.key) return &shared;
  }
  return nullptr;
}

// The package that a dependency entry names, empty when an inherited entry
// can't be resolved.
std::string locator_package_of(const Dependency& dependency, const Manifest* workspace_root) {
  if (!dependency.package.empty()) return dependency.package;
  if (!dependency.inherited) return dependency.key;
  const Dependency* shared = locator_shared_entry(dependency, workspace_root);
  if (!shared) return {};
  return shared->package.empty() ? shared->key : shared->package;
}

// The name the crate reaches a dependency under: cargo gives a renamed
// package the key, any other one its library name.
std::string locator_local_name_of(const Dependency& dependency, const Manifest* workspace_root) {
  const Dependency* entry = dependency.inherited ? locator_shared_entry(dependency, workspace_root)
                                                 : &dependency;
  if (entry && entry->package.empty() && !entry->library.empty()) return entry->library;
  return locator_underscored(dependency.key);
}

}  // namespace

bool Manifest::inherits() const {
  for (const Dependency& dependency : dependencies) {
    if (dependency.inherited) return true;
  }
  return false;
}

std::optional<Manifest> read_manifest(std::string_view text) {
  auto parsed = toml::parse(text);
  if (!parsed.ok()) return std::nullopt;
  const toml::Value& root = parsed.value();
  Manifest manifest;
  const toml::Value* package = root.table_at("package");
  if (!package) package = root.table_at("project");  // the old spelling
  if (package) {
    if (const std::string* name = package->string_at("name")) manifest.package_name = *name;
    if (const std::string* path = package->string_at("workspace")) manifest.workspace_path = *path;
  }
  const toml::Value* lib = root.table_at("lib");
  if (const std::string* name = lib ? lib->string_at("name") : nullptr) {
    manifest.library_name = locator_underscored(*name);
  } else if (manifest.package_name) {
    manifest.library_name = locator_underscored(*manifest.package_name);
  }
  if (const toml::Value* workspace = root.table_at("workspace")) {
    manifest.is_workspace_root = true;
    locator_collect(workspace->table_at("dependencies"), manifest.workspace_dependencies);
  }
  locator_collect_kind(root, "dependencies", manifest.dependencies);
  locator_collect_kind(root, "dev-dependencies", manifest.dependencies);
  locator_collect_kind(root, "build-dependencies", manifest.dependencies);
  return manifest;
}

Answer resolve(std::string_view package, const Manifest& manifest,
               const Manifest* workspace_root, const Environment& environment) {
  if (manifest.package_name && *manifest.package_name == package) {
    return locator_self_answer(manifest, environment);
  }
  for (const Dependency& dependency : manifest.dependencies) {
    if (locator_package_of(dependency, workspace_root) != package) continue;
    std::string local = locator_local_name_of(dependency, workspace_root);
    if (lexer::is_identifier(local)) return Answer::local_name(std::move(local));
  }
  return Answer::failure();
}

namespace {

namespace fs = std::filesystem;

struct LocatorCacheEntry {
  fs::file_time_type modified;
  std::uintmax_t size = 0;
  std::shared_ptr<const Manifest> manifest;  // null: unreadable or no valid TOML
};

std::mutex locator_cache_mutex;
std::map<std::string, LocatorCacheEntry> locator_cache;

std::shared_ptr<const Manifest> locator_load(const fs::path& path) {
  std::error_code ec;
  const fs::file_time_type modified = fs::last_write_time(path, ec);
  if (ec) return nullptr;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return nullptr;

  std::lock_guard<std::mutex> lock(locator_cache_mutex);
  auto cached = locator_cache.find(path.string());
  if (cached != locator_cache.end() && cached->second.modified == modified &&
      cached->second.size == size) {
    return cached->second.manifest;
  }
  std::shared_ptr<const Manifest> manifest;
  std::ifstream file(path, std::ios::binary);
  if (file) {
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.bad()) {
      if (auto read = read_manifest(text)) manifest = std::make_shared<const Manifest>(std::move(*read));
    }
  }
  locator_cache[path.string()] = LocatorCacheEntry{modified, size, manifest};
  return manifest;
}

struct LocatorRoot {
  std::shared_ptr<const Manifest> manifest;
  fs::path dir;
};

// The workspace root: the manifest that package.workspace points at, else
// the nearest manifest above with a [workspace] table.
LocatorRoot locator_workspace_root(const fs::path& manifest_path, const Manifest& manifest) {
  const fs::path dir = manifest_path.parent_path();
  if (manifest.workspace_path) {
    fs::path root = dir / *manifest.workspace_path;
    if (root.extension() != ".toml") root /= "Cargo.toml";
    auto loaded = locator_load(root);
    if (loaded && loaded->is_workspace_root) return {loaded, root.parent_path()};
    return {};
  }
  for (fs::path up = dir.parent_path(); !up.empty(); up = up.parent_path()) {
    auto loaded = locator_load(up / "Cargo.toml");
    if (loaded && loaded->is_workspace_root) return {loaded, up};
    if (up == up.parent_path()) break;
  }
  return {};
}

// Fills in `library` for the path entries that name `package` without
// renaming it; their paths are relative to `dir`, the manifest's directory.
void locator_read_libraries(std::string_view package, std::vector<Dependency>& entries,
                            const fs::path& dir) {
  for (Dependency& entry : entries) {
    if (entry.key != package || !entry.package.empty() || entry.inherited || entry.path.empty()) {
      continue;
    }
    auto loaded = locator_load(dir / entry.path / "Cargo.toml");
    if (loaded && loaded->package_name == package) entry.library = loaded->library_name;
  }
}

std::optional<std::string> locator_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

}  // namespace

Answer locate(std::string_view package) {
  try {
    auto dir = locator_env("CARGO_MANIFEST_DIR");
    if (!dir) return Answer::failure();
    std::error_code ec;
    const fs::path manifest_path = fs::absolute(fs::path(*dir) / "Cargo.toml", ec);
    if (ec) return Answer::failure();
    auto manifest = locator_load(manifest_path);
    if (!manifest) return Answer::failure();
    LocatorRoot root;
    if (manifest->inherits() && !manifest->is_workspace_root) {
      root = locator_workspace_root(manifest_path, *manifest);
    } else if (manifest->is_workspace_root) {
      root = {manifest, manifest_path.parent_path()};
    }
    // The cached manifests stay as read; the library names go into copies.
    Manifest own = *manifest;
    std::optional<Manifest> shared;
    locator_read_libraries(package, own.dependencies, manifest_path.parent_path());
    if (root.manifest) {
      shared = *root.manifest;
      locator_read_libraries(package, shared->workspace_dependencies, root.dir);
    }
    Environment environment{locator_env("CARGO_CRATE_NAME"), locator_env("CARGO_BIN_NAME"),
                            locator_env("CARGO_TARGET_TMPDIR"),
                            locator_env("UNSTABLE_RUSTDOC_TEST_PATH")};
    return resolve(package, own, shared ? &*shared : nullptr, environment);
  } catch (...) {
    return Answer::failure();
  }
}

}  // namespace zarvo::locator
