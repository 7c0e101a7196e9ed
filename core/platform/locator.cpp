#include "platform/locator.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <list>
#include <mutex>
#include <utility>

#include "platform/keywords.hpp"
#include "platform/lexer.hpp"
#include "platform/os.hpp"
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
    Dependency dependency{entry.key, {}, false, {}, {}};
    if (entry.value.is_table()) {
      if (const std::string* package = entry.value.string_at("package")) {
        dependency.package = *package;
      }
      if (const std::string* path = entry.value.string_at("path")) dependency.path = *path;
      const toml::Value* workspace = entry.value.as_table().find("workspace");
      dependency.inherited = workspace && workspace->type() == toml::Type::Boolean && workspace->as_bool();
    } else if (!entry.value.is_string()) {
      continue;
    }
    out.push_back(std::move(dependency));
  }
}

// The tables of one kind, both spellings, at the top and under every
// [target.…] table.
void locator_collect_kind(const toml::Value& root, std::string_view dashed, std::vector<Dependency>& out) {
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

// Whether generated paths can start with `name`: an identifier, and no
// keyword but those a raw identifier can spell (`async` as `r#async`).
// `crate`, `self`, `super` and `Self` would name something else, and `_`
// nothing.
bool locator_usable_name(const std::string& name) {
  if (!lexer::is_identifier(name)) return false;
  return !keywords::is_keyword(name) || lexer::is_identifier("r#" + name);
}

// The answer for the package itself. Its library, the library's unit tests
// and the library built as another package's dependency name it `crate`;
// binaries, examples, integration tests, benches and doctests are crates of
// their own that reach the library under its crate name.
Answer locator_self_answer(const Manifest& manifest, const Environment& environment) {
  const bool own_crate = environment.bin_name || environment.target_tmpdir || environment.rustdoc_test_path ||
                         (environment.crate_name && *environment.crate_name != manifest.library_name);
  if (!own_crate) return Answer::itself();
  if (!locator_usable_name(manifest.library_name)) return Answer::failure();
  return Answer::local_name(manifest.library_name);
}

// The root's entry that an inherited dependency stands for.
const Dependency* locator_shared_entry(const Dependency& dependency, const Manifest* workspace_root) {
  return workspace_root ? workspace_root->workspace_dependency(dependency.key) : nullptr;
}

// The package that a dependency entry names, empty when an inherited entry
// can't be resolved.
std::string_view locator_package_of(const Dependency& dependency, const Manifest* workspace_root) {
  if (!dependency.package.empty()) return dependency.package;
  if (!dependency.inherited) return dependency.key;
  const Dependency* shared = locator_shared_entry(dependency, workspace_root);
  if (!shared) return {};
  return shared->package.empty() ? std::string_view(shared->key) : std::string_view(shared->package);
}

// The name the crate reaches a dependency under: cargo gives a renamed
// package the key, any other one its library name.
std::string locator_local_name_of(const Dependency& dependency, const Manifest* workspace_root) {
  const Dependency* entry =
      dependency.inherited ? locator_shared_entry(dependency, workspace_root) : &dependency;
  if (entry && entry->package.empty() && !entry->library.empty()) return entry->library;
  return locator_underscored(dependency.key);
}

}  // namespace

const Dependency* Manifest::workspace_dependency(std::string_view key) const {
  // The classic algorithms, as libc++ 14 has no ranges versions of these.
  auto found = std::lower_bound(workspace_dependencies.begin(), workspace_dependencies.end(), key,
                                [](const Dependency& d, std::string_view k) { return d.key < k; });
  return found != workspace_dependencies.end() && found->key == key ? &*found : nullptr;
}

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
    std::stable_sort(manifest.workspace_dependencies.begin(), manifest.workspace_dependencies.end(),
                     [](const Dependency& a, const Dependency& b) { return a.key < b.key; });
  }
  locator_collect_kind(root, "dependencies", manifest.dependencies);
  locator_collect_kind(root, "dev-dependencies", manifest.dependencies);
  locator_collect_kind(root, "build-dependencies", manifest.dependencies);
  return manifest;
}

Answer resolve(std::string_view package, const Manifest& manifest, const Manifest* workspace_root,
               const Environment& environment) {
  if (manifest.package_name && *manifest.package_name == package) {
    return locator_self_answer(manifest, environment);
  }
  for (const Dependency& dependency : manifest.dependencies) {
    if (locator_package_of(dependency, workspace_root) != package) continue;
    std::string local = locator_local_name_of(dependency, workspace_root);
    if (locator_usable_name(local)) return Answer::local_name(std::move(local));
  }
  return Answer::failure();
}

namespace {

// Paths are kept as text, as CARGO_MANIFEST_DIR and the manifests give
// them: joined and cut lexically, never normalised, so that each manifest
// is cached under the path it was reached by.
std::string locator_join(std::string_view dir, std::string_view rest) {
  if (dir.empty() || os::is_absolute(rest)) return std::string(rest);
  std::string out(dir);
  if (!os::is_separator(out.back())) out += '/';
  out += rest;
  return out;
}

// Where the last separator before `end` stands, or npos.
std::size_t locator_last_separator(std::string_view path, std::size_t end) {
  while (end > 0) {
    if (os::is_separator(path[--end])) return end;
  }
  return std::string_view::npos;
}

// The directory holding the last component; "/" above itself.
std::string locator_parent(std::string_view path) {
  std::size_t end = path.size();
  while (end > 1 && os::is_separator(path[end - 1])) --end;
  std::size_t slash = locator_last_separator(path, end);
  if (slash == std::string_view::npos) return {};
  while (slash > 0 && os::is_separator(path[slash - 1])) --slash;
  return slash == 0 ? std::string(path.substr(0, 1)) : std::string(path.substr(0, slash));
}

bool locator_names_toml_file(std::string_view path) {
  std::size_t slash = locator_last_separator(path, path.size());
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return name.size() > 5 && name.ends_with(".toml");
}

struct LocatorStamp {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::int64_t size = 0;
  friend bool operator==(const LocatorStamp&, const LocatorStamp&) = default;
};

std::optional<LocatorStamp> locator_stamp(const std::string& path) {
  const std::optional<os::FileStamp> stamp = os::file_stamp(path);
  if (!stamp) return std::nullopt;
  return LocatorStamp{stamp->seconds, stamp->nanoseconds, stamp->size};
}

std::optional<std::string> locator_read_file(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::string text;
  char buffer[1 << 14];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  return text;
}

struct LocatorCacheEntry {
  std::string path;
  LocatorStamp stamp;
  std::optional<Manifest> manifest;  // nothing: unreadable or no valid TOML
};

std::mutex locator_cache_mutex;
// A handful of manifests per build; a list, so that an entry stays where it
// is while others are added.
std::list<LocatorCacheEntry> locator_cache;

// One locate call's hold on the cache: it keeps the lock, and looks at each
// path once, so the manifests it hands out stay as they are until it ends.
// They are the cache's own, so nothing is copied per call.
class LocatorSession {
 public:
  // The manifest at `path`, read again only when its time or size changed
  // since an earlier call.
  Manifest* load(const std::string& path) {
    for (const auto& [seen_path, manifest] : seen_) {
      if (seen_path == path) return manifest;
    }
    Manifest* manifest = refresh(path);
    seen_.emplace_back(path, manifest);
    return manifest;
  }

 private:
  static Manifest* refresh(const std::string& path) {
    const std::optional<LocatorStamp> stamp = locator_stamp(path);
    if (!stamp) return nullptr;
    LocatorCacheEntry* entry = nullptr;
    for (LocatorCacheEntry& cached : locator_cache) {
      if (cached.path == path) entry = &cached;
    }
    if (!entry) {
      entry = &locator_cache.emplace_back(LocatorCacheEntry{path, {}, {}});
    } else if (entry->stamp == *stamp) {
      return entry->manifest ? &*entry->manifest : nullptr;
    }
    entry->stamp = *stamp;
    entry->manifest.reset();
    if (std::optional<std::string> text = locator_read_file(path)) entry->manifest = read_manifest(*text);
    return entry->manifest ? &*entry->manifest : nullptr;
  }

  std::lock_guard<std::mutex> lock_{locator_cache_mutex};
  std::vector<std::pair<std::string, Manifest*>> seen_;
};

struct LocatorRoot {
  Manifest* manifest = nullptr;
  std::string dir;
};

// The workspace root: the manifest that package.workspace points at, else
// the nearest manifest above with a [workspace] table.
LocatorRoot locator_workspace_root(LocatorSession& session, const std::string& manifest_path,
                                   const Manifest& manifest) {
  const std::string dir = locator_parent(manifest_path);
  if (manifest.workspace_path) {
    std::string root = locator_join(dir, *manifest.workspace_path);
    if (!locator_names_toml_file(root)) root = locator_join(root, "Cargo.toml");
    Manifest* loaded = session.load(root);
    if (loaded && loaded->is_workspace_root) return {loaded, locator_parent(root)};
    return {};
  }
  // Up to the root, which is its own parent ("/", or a backslash on Windows).
  for (std::string up = locator_parent(dir); !up.empty();) {
    Manifest* loaded = session.load(locator_join(up, "Cargo.toml"));
    if (loaded && loaded->is_workspace_root) return {loaded, up};
    std::string above = locator_parent(up);
    if (above == up) break;
    up = std::move(above);
  }
  return {};
}

// Sets `library` for the path entries that name `package` without renaming
// it, and clears it for the others under that key; their paths are relative
// to `dir`, the manifest's directory. Only these entries' `library` is read
// when `package` is resolved.
void locator_read_libraries(LocatorSession& session, std::string_view package,
                            std::vector<Dependency>& entries, const std::string& dir) {
  for (Dependency& entry : entries) {
    if (entry.key != package) continue;
    entry.library.clear();
    if (!entry.package.empty() || entry.inherited || entry.path.empty()) continue;
    const Manifest* loaded = session.load(locator_join(locator_join(dir, entry.path), "Cargo.toml"));
    if (loaded && loaded->package_name == package) entry.library = loaded->library_name;
  }
}

std::optional<std::string> locator_env(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::string(value);
}

// `path` from the working directory, as the compiler sees relative paths.
std::optional<std::string> locator_absolute(std::string path) {
  if (os::is_absolute(path)) return path;
  const std::optional<std::string> cwd = os::current_directory();
  if (!cwd) return std::nullopt;
  return locator_join(*cwd, path);
}

}  // namespace

Answer locate(std::string_view package) {
  try {
    auto dir = locator_env("CARGO_MANIFEST_DIR");
    if (!dir) return Answer::failure();
    const std::optional<std::string> manifest_path = locator_absolute(locator_join(*dir, "Cargo.toml"));
    if (!manifest_path) return Answer::failure();
    LocatorSession session;
    Manifest* manifest = session.load(*manifest_path);
    if (!manifest) return Answer::failure();
    LocatorRoot root;
    if (manifest->inherits() && !manifest->is_workspace_root) {
      root = locator_workspace_root(session, *manifest_path, *manifest);
    } else if (manifest->is_workspace_root) {
      root = {manifest, locator_parent(*manifest_path)};
    }
    locator_read_libraries(session, package, manifest->dependencies, locator_parent(*manifest_path));
    if (root.manifest) {
      locator_read_libraries(session, package, root.manifest->workspace_dependencies, root.dir);
    }
    Environment environment{locator_env("CARGO_CRATE_NAME"), locator_env("CARGO_BIN_NAME"),
                            locator_env("CARGO_TARGET_TMPDIR"), locator_env("UNSTABLE_RUSTDOC_TEST_PATH")};
    return resolve(package, *manifest, root.manifest, environment);
  } catch (...) {
    return Answer::failure();
  }
}

}  // namespace zarvo::locator
