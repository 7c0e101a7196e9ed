/*
 * Checks under which name generated code can reach a package, judging by Cargo manifests and the
 * variables cargo sets. The first part parses manifest text with `read_manifest` and passes it to
 * `resolve` along with an `Environment` value, so its cases need no files. The second part writes
 * manifests into a temporary directory, sets the real variables and calls `locate`, which finds
 * and reads the files itself. An answer is the crate itself, a local name or a failure. The file
 * tests change the process environment, so their fixture clears the variables before each test and
 * puts them back afterwards.
 */
#include "platform/locator.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zarvo::locator {

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of `Answer` and not in the unnamed one below. The name is read for a local name only.
void PrintTo(const Answer& answer, std::ostream* os) {
  switch (answer.kind()) {
    case Answer::Kind::Itself: *os << "itself"; break;
    case Answer::Kind::LocalName: *os << "local name " << answer.name(); break;
    case Answer::Kind::Failure: *os << "failure"; break;
  }
}

namespace {

// The check is an EXPECT because an ASSERT can't be used in a function that returns a value. Text
// that doesn't parse marks the test as failed and yields an empty manifest, so the caller still
// runs on.
Manifest must_read(std::string_view text) {
  auto manifest = read_manifest(text);
  EXPECT_TRUE(manifest.has_value()) << text;
  return manifest.value_or(Manifest{});
}

// A user crate's library, as cargo compiles it.
Environment user_library() { return Environment{"app", std::nullopt, std::nullopt, std::nullopt}; }

struct DependencyCase {
  // Also the suffix of the test's name, so it must be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  std::string_view manifest;
  std::string_view package;
  Answer answer;
  // Last and with a default, so that most rows can leave it out. Empty means that `resolve` gets
  // no root at all, not a root without entries.
  std::string_view workspace_root = {};
};

void PrintTo(const DependencyCase& c, std::ostream* os) { *os << c.name; }

class LocatorDependencies : public ::testing::TestWithParam<DependencyCase> {};

TEST_P(LocatorDependencies, NamesThePackageAsTheCrateDoes) {
  const DependencyCase& c = GetParam();
  Manifest manifest = must_read(c.manifest);
  // Holds the parsed root for the whole test, since `resolve` is given a pointer to it.
  std::optional<Manifest> root;
  if (!c.workspace_root.empty()) root = must_read(c.workspace_root);
  EXPECT_EQ(resolve(c.package, manifest, root ? &*root : nullptr, user_library()), c.answer);
}

// Ends inside the `[package]` table, so text appended to it must open a table of its own before
// its first key.
constexpr std::string_view app = "[package]\nname = \"app\"\nversion = \"0.1.0\"\n";

std::string with_app(std::string_view rest) { return std::string(app) + std::string(rest); }

// The manifests are kept alive for the whole run: the cases refer to them.
const std::string plain = with_app("[dependencies]\nzarvo = \"0.1\"\n");
const std::string detailed = with_app("[dependencies]\nzarvo = { version = \"0.1\", features = [\"x\"] }\n");
// The key `db` is the local name and `package` tells what it stands for, so a search for `zarvo`
// must answer `db`.
const std::string renamed = with_app("[dependencies]\ndb = { package = \"zarvo\", version = \"0.1\" }\n");
// A dash can't stand in a Rust name, so the key `my-db` is answered as `my_db`.
const std::string renamed_dashed = with_app("[dependencies]\nmy-db = { package = \"zarvo_common\" }\n");
// Key and package differ only in the dash; the answer is `zarvo_async` either way.
const std::string dashed_key =
    with_app("[dependencies]\nzarvo-async = { path = \"../a\", package = \"zarvo_async\" }\n");
// This and the next manifest state the same rename as `renamed`, once as a table of its own and
// once with dotted keys; all three must read alike.
const std::string renamed_table = with_app("[dependencies.db]\npackage = \"zarvo\"\nversion = \"1\"\n");
const std::string renamed_dotted = with_app("[dependencies]\ndb.package = \"zarvo\"\ndb.version = \"1\"\n");
const std::string dev = with_app("[dev-dependencies]\nzarvo = \"0.1\"\n");
// The spelling with an underscore must count as the same table as the dashed one.
const std::string dev_underscore = with_app("[dev_dependencies]\ndb = { package = \"zarvo\" }\n");
const std::string build = with_app("[build-dependencies]\nzarvo = \"0.1\"\n");
const std::string build_underscore = with_app("[build_dependencies]\nzarvo = \"0.1\"\n");
// Tables under `target` are searched whatever their condition says: the row for `cfg(windows)`
// below expects an answer too, on any host.
const std::string target_cfg = with_app("[target.'cfg(unix)'.dependencies]\ndb = { package = \"zarvo\" }\n");
const std::string target_triple =
    with_app("[target.x86_64-unknown-linux-gnu.dev-dependencies]\nzarvo = \"1\"\n");
const std::string target_underscore =
    with_app("[target.\"cfg(windows)\".build_dependencies]\nzarvo = \"1\"\n");
// The same nesting written as inline tables, so the reader can't rely on table headers.
const std::string target_inline =
    with_app("[target]\n'cfg(unix)' = { dependencies = { zdb = { package = \"zarvo\" } } }\n");
// The dev table comes first in the text, yet the answer must be `db` and not `dev_db`: the kind of
// table decides, not its position.
const std::string normal_before_dev = with_app(
    "[dev-dependencies]\ndev-db = { package = \"zarvo\" }\n"
    "[dependencies]\ndb = { package = \"zarvo\" }\n");
// Likewise, the target table stands first but `unix_db` must lose to the entry at the top level.
const std::string top_before_target = with_app(
    "[target.'cfg(unix)'.dependencies]\nunix-db = { package = \"zarvo\" }\n"
    "[dependencies]\ndb = { package = \"zarvo\" }\n");
// The feature `db` mentions the package but doesn't rename it, so the answer stays `zarvo`.
const std::string optional_dep = with_app(
    "[dependencies]\nzarvo = { version = \"1\", optional = true }\n[features]\ndb = [\"dep:zarvo\"]\n");
// The name appears as a feature, a patch and metadata. None of these makes it a dependency, so the
// answer is a failure.
const std::string elsewhere = with_app(
    "[features]\nzarvo = []\n[patch.crates-io]\nzarvo = { path = \"x\" }\n"
    "[package.metadata.zarvo]\nzarvo = \"1\"\n");
// Entries here are only on offer to members; without an entry in `[dependencies]` the package
// itself doesn't depend on it.
const std::string workspace_only = with_app("[workspace.dependencies]\nzarvo = \"1\"\n");
const std::string inherited = with_app("[dependencies]\nzarvo = { workspace = true }\n");
const std::string inherited_dotted = with_app("[dependencies]\nzarvo.workspace = true\n");
// Nothing in this manifest says that `db` is `zarvo`. Only the root's entry of the same key does,
// so the rows that use it pass a root.
const std::string inherited_renamed =
    with_app("[dependencies]\ndb = { workspace = true, features = [\"x\"] }\n");
// An explicit `false` makes this an ordinary entry, which must resolve without a root.
const std::string inherited_off =
    with_app("[dependencies]\nzarvo = { workspace = false, version = \"1\" }\n");
// `9db` names the right package but can't be an identifier, so the search has to go on to the next
// entry instead of stopping with a failure.
const std::string bad_key_then_good =
    with_app("[dependencies]\n\"9db\" = { package = \"zarvo\" }\ndb = { package = \"zarvo\" }\n");
const std::string relaxed =
    with_app("[dependencies]\ndb = {\n  package = \"zarvo\", # the runtime\n  version = \"1\",\n}\n");
// Cargo takes a keyword as a dependency's name; generated code spells it raw.
const std::string keyword_key = with_app("[dependencies]\nasync = { package = \"zarvo\" }\n");
// Names that start no path to the dependency are no match.
const std::string path_keyword_keys = with_app(
    "[dependencies]\ncrate = { package = \"zarvo\" }\nself = { package = \"zarvo\" }\n"
    "super = { package = \"zarvo\" }\nSelf = { package = \"zarvo\" }\n_ = { package = \"zarvo\" }\n"
    "[dev-dependencies]\ndb = { package = \"zarvo\" }\n");
// With no usable entry left after the skipped key, the result is a failure and not the name
// `self`.
const std::string path_keyword_key_alone = with_app("[dependencies]\nself = { package = \"zarvo\" }\n");
const std::string root_plain = "[workspace]\nmembers = [\"app\"]\n[workspace.dependencies]\nzarvo = \"1\"\n";
const std::string root_renamed =
    "[workspace]\n[workspace.dependencies]\ndb = { package = \"zarvo\", version = \"1\" }\n";
// Has workspace dependencies but not the inherited key, so the lookup at the root comes up empty
// and the answer is a failure.
const std::string root_other = "[workspace]\n[workspace.dependencies]\nserde = \"1\"\n";
// More entries than one, out of key order: found by key all the same.
const std::string root_many =
    "[workspace]\n[workspace.dependencies]\nserde = \"1\"\nzz = \"1\"\n"
    "db = { package = \"zarvo\" }\nanyhow = \"1\"\ndb2 = \"1\"\n";

// Rows with a fifth value pass a workspace root. Several rows reuse a manifest with another
// question: `renamed` answers `db` when asked for `zarvo`, but fails when asked for `db`, because
// a key is not a package name. The function at the end turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Locator, LocatorDependencies,
    ::testing::Values(
        DependencyCase{"plain", plain, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"detailed", detailed, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"renamed", renamed, "zarvo", Answer::local_name("db")},
        DependencyCase{"renamed_key_is_no_package", renamed, "db", Answer::failure()},
        DependencyCase{"renamed_dashed", renamed_dashed, "zarvo_common", Answer::local_name("my_db")},
        DependencyCase{"dashed_key", dashed_key, "zarvo_async", Answer::local_name("zarvo_async")},
        DependencyCase{"renamed_table", renamed_table, "zarvo", Answer::local_name("db")},
        DependencyCase{"renamed_dotted", renamed_dotted, "zarvo", Answer::local_name("db")},
        DependencyCase{"dev", dev, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"dev_underscore", dev_underscore, "zarvo", Answer::local_name("db")},
        DependencyCase{"build", build, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"build_underscore", build_underscore, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"target_cfg", target_cfg, "zarvo", Answer::local_name("db")},
        DependencyCase{"target_triple_dev", target_triple, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"target_build_underscore", target_underscore, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"target_inline_tables", target_inline, "zarvo", Answer::local_name("zdb")},
        DependencyCase{"normal_before_dev", normal_before_dev, "zarvo", Answer::local_name("db")},
        DependencyCase{"top_before_target", top_before_target, "zarvo", Answer::local_name("db")},
        DependencyCase{"optional", optional_dep, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"other_package", plain, "zarvo_async", Answer::failure()},
        DependencyCase{"no_dependencies", std::string_view(app), "zarvo", Answer::failure()},
        DependencyCase{"named_outside_dependency_tables", elsewhere, "zarvo", Answer::failure()},
        DependencyCase{"declared_for_the_workspace_only", workspace_only, "zarvo", Answer::failure()},
        DependencyCase{"inherited", inherited, "zarvo", Answer::local_name("zarvo"), root_plain},
        DependencyCase{"inherited_dotted", inherited_dotted, "zarvo", Answer::local_name("zarvo"),
                       root_plain},
        DependencyCase{"inherited_renamed_at_the_root", inherited_renamed, "zarvo", Answer::local_name("db"),
                       root_renamed},
        DependencyCase{"inherited_renamed_among_many", inherited_renamed, "zarvo", Answer::local_name("db"),
                       root_many},
        DependencyCase{"inherited_without_root", inherited, "zarvo", Answer::failure()},
        DependencyCase{"inherited_missing_at_root", inherited, "zarvo", Answer::failure(), root_other},
        DependencyCase{"workspace_false", inherited_off, "zarvo", Answer::local_name("zarvo")},
        DependencyCase{"key_that_is_no_identifier_skipped", bad_key_then_good, "zarvo",
                       Answer::local_name("db")},
        DependencyCase{"toml_1_1_inline_table", relaxed, "zarvo", Answer::local_name("db")},
        DependencyCase{"keyword_key", keyword_key, "zarvo", Answer::local_name("async")},
        DependencyCase{"path_keyword_keys_skipped", path_keyword_keys, "zarvo", Answer::local_name("db")},
        DependencyCase{"path_keyword_key_alone", path_keyword_key_alone, "zarvo", Answer::failure()}),
    [](const ::testing::TestParamInfo<DependencyCase>& info) { return std::string(info.param.name); });

// Cargo gives an entry that doesn't rename its package the package's library
// name, which only the package's own manifest tells (`library`, filled in by
// `locate`); a renamed one keeps its key.
TEST(LocatorDependencyLibraries, AnEntryThatKeepsThePackageNameGivesItsLibrary) {
  Manifest manifest = must_read(with_app(
      "[dependencies]\nzarvo = { path = \"../rt\" }\ndb = { package = \"zarvo_async\", path = \"../a\" }\n"));
  // An ASSERT, since the lines below index both entries.
  ASSERT_EQ(manifest.dependencies.size(), 2u);
  EXPECT_EQ(manifest.dependencies[0].path, "../rt");
  // While `library` is not filled in, the package's own name serves as the library name.
  EXPECT_EQ(resolve("zarvo", manifest, nullptr, user_library()), Answer::local_name("zarvo"));
  manifest.dependencies[0].library = "zarvo_rt";
  manifest.dependencies[1].library = "zarvo_async_rt";
  EXPECT_EQ(resolve("zarvo", manifest, nullptr, user_library()), Answer::local_name("zarvo_rt"));
  // The library name is set here too, but the key `db` wins because the entry renames its package.
  EXPECT_EQ(resolve("zarvo_async", manifest, nullptr, user_library()), Answer::local_name("db"));

  // Inherited: the root's entry decides.
  Manifest member = must_read(inherited);
  Manifest root = must_read(root_plain);
  // The member's entry only says `workspace = true`, so the library name has to come from the
  // root's entry.
  root.workspace_dependencies[0].library = "zarvo_rt";
  EXPECT_EQ(resolve("zarvo", member, &root, user_library()), Answer::local_name("zarvo_rt"));
  Manifest renamed_root = must_read(root_renamed);
  renamed_root.workspace_dependencies[0].library = "zarvo_rt";
  EXPECT_EQ(resolve("zarvo", must_read(inherited_renamed), &renamed_root, user_library()),
            Answer::local_name("db"));
}

// A table defined twice, a key without a value and a byte that can't occur in UTF-8. In the first
// two the text before the error is readable, yet the whole manifest is given up.
TEST(LocatorManifest, AManifestThatIsNoTomlGivesNothing) {
  EXPECT_FALSE(read_manifest("[package]\nname = \"app\"\n[package]\n").has_value());
  EXPECT_FALSE(read_manifest("[dependencies]\nzarvo = \n").has_value());
  EXPECT_FALSE(read_manifest("\xFF").has_value());
}

TEST(LocatorManifest, ReadsNamesAndWorkspaceFacts) {
  Manifest manifest = must_read(
      "[package]\nname = \"my-app\"\nworkspace = \"../..\"\n[dependencies]\nz = { workspace = true }\n");
  EXPECT_EQ(manifest.package_name, "my-app");
  // Without a `[lib]` name, the library name is the package name with dashes turned into
  // underscores.
  EXPECT_EQ(manifest.library_name, "my_app");
  EXPECT_EQ(manifest.workspace_path, "../..");
  EXPECT_FALSE(manifest.is_workspace_root);
  // True because one dependency has `workspace = true`; the manifest below has none and needs no
  // root.
  EXPECT_TRUE(manifest.inherits());

  // The name in `[lib]` takes precedence over the package name, and an empty `[workspace]` table
  // is enough to make the manifest a root.
  Manifest with_lib = must_read("[package]\nname = \"zarvo\"\n[lib]\nname = \"zdb\"\n[workspace]\n");
  EXPECT_EQ(with_lib.library_name, "zdb");
  EXPECT_TRUE(with_lib.is_workspace_root);
  EXPECT_FALSE(with_lib.inherits());

  // A root without a package is still a valid manifest: the name is absent rather than empty, and
  // a search in it ends in a failure.
  Manifest virtual_root = must_read("[workspace]\nmembers = [\"a\"]\n");
  EXPECT_FALSE(virtual_root.package_name.has_value());
  EXPECT_EQ(resolve("zarvo", virtual_root, nullptr, user_library()), Answer::failure());
}

// The runtime package asking for itself, for every target that cargo builds
// of it. The environments are those cargo 1.95 gives a macro: CARGO_CRATE_NAME
// is the target's crate name, CARGO_BIN_NAME is set for binaries and
// examples, CARGO_TARGET_TMPDIR for integration tests and benches, and
// rustdoc sets UNSTABLE_RUSTDOC_TEST_PATH when it compiles a doctest alone.
// CARGO_PRIMARY_PACKAGE tells nothing here: it is unset both for doctests
// and for the library built as another package's dependency.
struct TargetCase {
  const char* target;
  // The rows give the values in the order crate name, binary name, target tmpdir, doctest path;
  // `{}` leaves one unset.
  Environment environment;
  Answer answer;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.target; }

// Has no dependencies, so each answer must come from the manifest's own package name.
constexpr std::string_view runtime_manifest =
    "[package]\nname = \"zarvo_common\"\nversion = \"0.1.0\"\nedition = \"2021\"\n"
    "[[bench]]\nname = \"speed\"\nharness = false\n";

class LocatorRuntimeTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(LocatorRuntimeTargets, ReachTheLibraryAsTheirCrateCan) {
  Manifest manifest = must_read(runtime_manifest);
  EXPECT_EQ(resolve("zarvo_common", manifest, nullptr, GetParam().environment), GetParam().answer);
}

const std::string tmpdir = "target/tmp";
// For code inside the library itself, as against the targets that are crates of their own and link
// the library by name.
const Answer lib_itself = Answer::itself();
const Answer lib_by_name = Answer::local_name("zarvo_common");

// The crate name alone can't decide: the library, the main binary, one integration test and the
// doctest all have `zarvo_common`. A binary name, a tmpdir or a doctest path marks the others as
// separate crates. The build script has none of these and is told apart by its crate name, and
// with nothing set at all the answer is the library itself.
INSTANTIATE_TEST_SUITE_P(
    Locator, LocatorRuntimeTargets,
    ::testing::Values(
        TargetCase{"library", {"zarvo_common", {}, {}, {}}, lib_itself},
        TargetCase{"library_unit_tests", {"zarvo_common", {}, {}, {}}, lib_itself},
        TargetCase{"library_built_as_a_dependency", {"zarvo_common", {}, {}, {}}, lib_itself},
        TargetCase{"main_binary", {"zarvo_common", "zarvo_common", {}, {}}, lib_by_name},
        TargetCase{"main_binary_unit_tests", {"zarvo_common", "zarvo_common", {}, {}}, lib_by_name},
        TargetCase{"extra_binary", {"extra", "extra", {}, {}}, lib_by_name},
        TargetCase{"example", {"demo", "demo", {}, {}}, lib_by_name},
        TargetCase{"integration_test", {"it", {}, tmpdir, {}}, lib_by_name},
        TargetCase{"integration_test_named_like_the_library", {"zarvo_common", {}, tmpdir, {}}, lib_by_name},
        TargetCase{"bench", {"speed", {}, tmpdir, {}}, lib_by_name},
        TargetCase{"doctest", {"zarvo_common", {}, {}, "src/lib.rs"}, lib_by_name},
        // Edition 2024 first compiles all doctests as one crate without the
        // rustdoc variable; when that fails it compiles each alone, with it.
        TargetCase{"merged_doctests_first_try", {"zarvo_common", {}, {}, {}}, lib_itself},
        TargetCase{"build_script", {"build_script_build", {}, {}, {}}, lib_by_name},
        TargetCase{"compiled_without_cargo", {{}, {}, {}, {}}, lib_itself}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.target); });

TEST(LocatorRuntimeTargets, UseTheLibraryNameOfTheManifest) {
  // Package, library and dependency have three different names here, so an answer taken from the
  // wrong one shows.
  Manifest manifest = must_read(
      "[package]\nname = \"zarvo\"\n[lib]\nname = \"zdb\"\n[dependencies]\nzc = { package = \"zarvo_common\" }\n");
  EXPECT_EQ(resolve("zarvo", manifest, nullptr, {"zdb", {}, {}, {}}), Answer::itself());
  // The main binary is named after the package, not the library.
  EXPECT_EQ(resolve("zarvo", manifest, nullptr, {"zarvo", "zarvo", {}, {}}), Answer::local_name("zdb"));
  // The crate name equals the library's, but the tmpdir marks an integration test or a bench,
  // which has to use the library by name.
  EXPECT_EQ(resolve("zarvo", manifest, nullptr, {"zdb", {}, tmpdir, {}}), Answer::local_name("zdb"));
  // Its own dependencies keep their local names in every target.
  EXPECT_EQ(resolve("zarvo_common", manifest, nullptr, {"zdb", {}, {}, {}}), Answer::local_name("zc"));
  EXPECT_EQ(resolve("zarvo_common", manifest, nullptr, {"it", {}, tmpdir, {}}), Answer::local_name("zc"));
}

TEST(LocatorRuntimeTargets, DashedPackageNames) {
  Manifest manifest = must_read("[package]\nname = \"zarvo-common\"\n");
  // The library name has an underscore, but the package is found only under its exact name with
  // the dash, as the next two checks show.
  EXPECT_EQ(manifest.library_name, "zarvo_common");
  // Cargo keeps "-" and "_" apart in package names.
  EXPECT_EQ(resolve("zarvo_common", manifest, nullptr, {"zarvo_common", {}, {}, {}}), Answer::failure());
  EXPECT_EQ(resolve("zarvo-common", manifest, nullptr, {"ex", "ex", {}, {}}),
            Answer::local_name("zarvo_common"));
}

// ---- the layer over files and the environment

namespace fs = std::filesystem;

// Gives each test an empty directory for manifests and an environment without the cargo variables.
// The tests change variables of the whole process, so they can't run side by side in threads.
class LocatorFiles : public ::testing::Test {
 protected:
  // `SetUp` saves and `TearDown` restores by position in this list, so a variable that a test sets
  // must be listed here or it leaks into later tests.
  static constexpr const char* variables[] = {"CARGO_MANIFEST_DIR", "CARGO_CRATE_NAME", "CARGO_BIN_NAME",
                                              "CARGO_TARGET_TMPDIR", "UNSTABLE_RUSTDOC_TEST_PATH"};

  void SetUp() override {
    for (const char* name : variables) {
      const char* value = std::getenv(name);
      // Copied into a string at once, because the pointer from `getenv` may not survive the
      // `unsetenv` that follows.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    // The test's name keeps the tests of this fixture apart from one another.
    dir_ = fs::temp_directory_path() /
           ("zarvo_locator_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left the directory behind, and old manifests in it would
    // change the answers.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  void TearDown() override {
    for (std::size_t i = 0; i < std::size(variables); ++i) {
      if (saved_[i]) {
        setenv(variables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(variables[i]);
      }
    }
    // With an error code the removal doesn't throw, so a directory that can't be deleted doesn't
    // fail the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Creates missing parent directories and replaces an existing file. The stream is a temporary,
  // so the text is flushed and the file closed before the function returns and `locate` can read
  // it.
  void write(const fs::path& relative, std::string_view text) {
    fs::create_directories((dir_ / relative).parent_path());
    std::ofstream(dir_ / relative, std::ios::binary) << text;
  }

  // Takes the directory and not the manifest file, as cargo does. `setenv` copies the value, so
  // the temporary path may go away.
  void compile_in(const fs::path& relative) { setenv("CARGO_MANIFEST_DIR", (dir_ / relative).c_str(), 1); }

  fs::path dir_;
  // One entry for each of `variables`, in the same order; no value means the variable was unset,
  // which differs from set but empty.
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocatorFiles, ReadsTheManifestOfTheCrateBeingCompiled) {
  write("app/Cargo.toml", with_app("[dependencies]\ndb = { package = \"zarvo\" }\n"));
  compile_in("app");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("db"));
  EXPECT_EQ(locate("zarvo_async"), Answer::failure());
  // The package asks for itself with no target variables set, which counts as its library. The two
  // variables set next turn the same question into one from an integration test.
  EXPECT_EQ(locate("app"), Answer::itself());
  setenv("CARGO_CRATE_NAME", "it", 1);
  setenv("CARGO_TARGET_TMPDIR", "target/tmp", 1);
  EXPECT_EQ(locate("app"), Answer::local_name("app"));
}

TEST_F(LocatorFiles, FailsSilentlyWithoutAManifest) {
  EXPECT_EQ(locate("zarvo"), Answer::failure());  // no CARGO_MANIFEST_DIR
  compile_in("missing");
  EXPECT_EQ(locate("zarvo"), Answer::failure());
  // A repeated key makes the file invalid TOML, so even the first, plausible entry must not be
  // used.
  write("broken/Cargo.toml", "[dependencies]\nzarvo = \"1\"\nzarvo = \"2\"\n");
  compile_in("broken");
  EXPECT_EQ(locate("zarvo"), Answer::failure());
}

TEST_F(LocatorFiles, FindsTheWorkspaceRootAbove) {
  write("Cargo.toml",
        "[workspace]\nmembers = [\"crates/*\"]\n"
        "[workspace.dependencies]\ndb = { package = \"zarvo\", version = \"1\" }\n");
  // Lies between the member and the root and has no `[workspace]`, so the search must pass over it
  // and go on upwards.
  write("crates/Cargo.toml", "# no workspace here\n[package]\nname = \"other\"\n");
  write("crates/app/Cargo.toml", with_app("[dependencies]\ndb.workspace = true\n"));
  compile_in("crates/app");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("db"));
}

TEST_F(LocatorFiles, FollowsAnExplicitWorkspacePath) {
  write("root/Cargo.toml", "[workspace]\n[workspace.dependencies]\nzarvo = \"1\"\n");
  // A search upwards from `app` would end at this root, which lacks `zarvo`, and fail. The
  // expected answer is only possible if the explicit path is followed.
  write("Cargo.toml", "[workspace]\n[workspace.dependencies]\nserde = \"1\"\n");
  write("app/Cargo.toml",
        "[package]\nname = \"app\"\nworkspace = \"../root\"\n[dependencies]\nzarvo = { workspace = true }\n");
  compile_in("app");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("zarvo"));
}

TEST_F(LocatorFiles, FollowsAWorkspacePathThatNamesTheManifest) {
  write("root/Cargo.toml", "[workspace]\n[workspace.dependencies]\ndb = { package = \"zarvo\" }\n");
  // Here the path ends in the file name, so `Cargo.toml` must not be appended a second time.
  write("app/Cargo.toml",
        "[package]\nname = \"app\"\nworkspace = \"../root/Cargo.toml\"\n"
        "[dependencies]\ndb = { workspace = true }\n");
  compile_in("app");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("db"));
}

// The compiler runs in the package's directory; a relative manifest
// directory is taken from there.
TEST_F(LocatorFiles, ReadsARelativeManifestDirectoryFromTheWorkingDirectory) {
  write("app/Cargo.toml", with_app("[dependencies]\ndb = { package = \"zarvo\" }\n"));
  const fs::path saved = fs::current_path();
  fs::current_path(dir_);
  setenv("CARGO_MANIFEST_DIR", "app", 1);
  const Answer answer = locate("zarvo");
  // Put back before the check and before `TearDown` deletes the directory, so that the process
  // doesn't stay in a directory that is gone.
  fs::current_path(saved);
  EXPECT_EQ(answer, Answer::local_name("db"));
}

TEST_F(LocatorFiles, ARootPackageInheritsFromItself) {
  // One file is both the member and its root, so the search for a root must start with the
  // package's own manifest.
  write("Cargo.toml", with_app("[workspace]\n[workspace.dependencies]\nzarvo = \"1\"\n"
                               "[dependencies]\nzarvo = { workspace = true }\n"));
  compile_in("");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("zarvo"));
}

TEST_F(LocatorFiles, ReadsTheLibraryNameOfAPathDependency) {
  write("rt/Cargo.toml", "[package]\nname = \"zarvo\"\n[lib]\nname = \"zarvo_rt\"\n");
  // Has no `[lib]` name, so the library is called like the package.
  write("plain/Cargo.toml", "[package]\nname = \"zarvo_async\"\n");
  write("app/Cargo.toml", with_app("[dependencies]\nzarvo = { path = \"../rt\" }\n"
                                   "zarvo_async = { path = \"../plain\" }\n"
                                   "zarvo_common = { path = \"../missing\" }\n"));
  compile_in("app");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("zarvo_rt"));
  EXPECT_EQ(locate("zarvo_async"), Answer::local_name("zarvo_async"));
  // The path leads to no manifest, so the library name stays unknown and the package name is used
  // instead of a failure.
  EXPECT_EQ(locate("zarvo_common"), Answer::local_name("zarvo_common"));  // cargo would refuse it

  // Same path dependency, but with a rename: the key `db` is kept although the library is called
  // `zarvo_rt`.
  write("renamed/Cargo.toml", with_app("[dependencies]\ndb = { package = \"zarvo\", path = \"../rt\" }\n"));
  compile_in("renamed");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("db"));
}

TEST_F(LocatorFiles, ReadsTheLibraryNameOfAnInheritedPathDependency) {
  // The path is relative to the root that states it. Taken from the member it would lead to
  // `crates/app/crates/rt`, where there is no manifest, and the answer would be `zarvo`.
  write("Cargo.toml",
        "[workspace]\nmembers = [\"crates/*\"]\n"
        "[workspace.dependencies]\nzarvo = { path = \"crates/rt\" }\n");
  write("crates/rt/Cargo.toml", "[package]\nname = \"zarvo\"\n[lib]\nname = \"zarvo_rt\"\n");
  write("crates/app/Cargo.toml", with_app("[dependencies]\nzarvo.workspace = true\n"));
  compile_in("crates/app");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("zarvo_rt"));
}

TEST_F(LocatorFiles, ReadsAManifestOncePerModificationTime) {
  write("app/Cargo.toml", with_app("[dependencies]\nzarvo = \"1\"\n"));
  compile_in("app");
  EXPECT_EQ(locate("zarvo"), Answer::local_name("zarvo"));

  // Same size and time: the answer comes from what was read before.
  const fs::path manifest = dir_ / "app/Cargo.toml";
  // Taken before the rewrite, since writing the file gives it a new time. `zarvq` is as long as
  // `zarvo`, so the size stays the same too.
  const auto modified = fs::last_write_time(manifest);
  write("app/Cargo.toml", with_app("[dependencies]\nzarvq = \"1\"\n"));
  fs::last_write_time(manifest, modified);
  EXPECT_EQ(locate("zarvo"), Answer::local_name("zarvo"));

  // Two seconds are enough to show as a new time even on a file system with coarse time stamps.
  // The manifest must then be read again, so the old name fails and the new one is found.
  fs::last_write_time(manifest, modified + std::chrono::seconds(2));
  EXPECT_EQ(locate("zarvo"), Answer::failure());
  EXPECT_EQ(locate("zarvq"), Answer::local_name("zarvq"));
}

}  // namespace
}  // namespace zarvo::locator
