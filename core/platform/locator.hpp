// The dependency-name locator: under which name the crate being compiled
// reaches a package, read from its build manifest.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvo::locator {

class Answer {
 public:
  enum class Kind { Itself, LocalName, Failure };

  static Answer itself() { return Answer(Kind::Itself, {}); }
  static Answer local_name(std::string name) { return Answer(Kind::LocalName, std::move(name)); }
  static Answer failure() { return Answer(Kind::Failure, {}); }

  Kind kind() const { return kind_; }
  // The local name; empty unless the kind is LocalName.
  const std::string& name() const { return name_; }
  bool answered() const { return kind_ != Kind::Failure; }
  friend bool operator==(const Answer&, const Answer&) = default;

 private:
  Answer(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}
  Kind kind_;
  std::string name_;
};

// One entry of a dependency table.
struct Dependency {
  std::string key;         // the name the crate uses, as written
  std::string package;     // `package = "…"`, else empty
  bool inherited = false;  // `workspace = true`
  std::string path;        // `path = "…"`, else empty
  // The library name of the package when its own manifest was read, else
  // empty. An entry that doesn't rename the package reaches it under this
  // name, which `[lib] name` may set apart from the key.
  std::string library;
};

// What a manifest tells the locator.
struct Manifest {
  std::optional<std::string> package_name;
  std::string library_name;                   // [lib] name, else the package name with "-" → "_"
  std::optional<std::string> workspace_path;  // package.workspace
  bool is_workspace_root = false;             // it has a [workspace] table
  // Every dependency table, normal ones first, then dev and build ones.
  std::vector<Dependency> dependencies;
  // [workspace.dependencies], in the order of their keys, so that
  // workspace_dependency finds one by halving.
  std::vector<Dependency> workspace_dependencies;

  bool inherits() const;
  // The [workspace.dependencies] entry under `key`, if any.
  const Dependency* workspace_dependency(std::string_view key) const;
};

// Reads a manifest's text; nothing when it is no valid TOML.
std::optional<Manifest> read_manifest(std::string_view text);

// What cargo tells a macro about the target being compiled.
struct Environment {
  std::optional<std::string> crate_name;     // CARGO_CRATE_NAME
  std::optional<std::string> bin_name;       // CARGO_BIN_NAME: binaries and examples
  std::optional<std::string> target_tmpdir;  // CARGO_TARGET_TMPDIR: integration tests and benches
  // UNSTABLE_RUSTDOC_TEST_PATH: a doctest compiled on its own
  std::optional<std::string> rustdoc_test_path;
};

// The answer for `package`, given the manifest of the crate being compiled
// and, for inherited dependencies, its workspace root's manifest. An entry
// that doesn't rename the package gives its `library`, else its key.
Answer resolve(std::string_view package, const Manifest& manifest, const Manifest* workspace_root,
               const Environment& environment);

// Reads CARGO_MANIFEST_DIR/Cargo.toml and the environment, and the manifest
// of a path dependency on `package` that doesn't rename it. Manifests are
// read once per path and modification time for the whole process; a call
// after that costs a look at each manifest's time and one pass over its
// dependencies.
Answer locate(std::string_view package);

}  // namespace zarvo::locator
