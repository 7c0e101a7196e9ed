//! Builds the derive and the stand-in runtime with cargo, and finds the
//! files that rustc is given for each case.

use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use std::time::Duration;

use crate::json::{self, Json};
use crate::layout::Layout;
use crate::process;
use crate::tools::Tools;

pub struct Artifacts {
    /// The derive's shared library.
    pub derive: PathBuf,
    /// The runtime's rlib.
    pub runtime: PathBuf,
    /// The directory holding both, searched for dependencies.
    pub dir: PathBuf,
}

const BUILD_LIMIT: Duration = Duration::from_secs(900);

pub fn build(layout: &Layout, tools: &Tools) -> Result<Artifacts, String> {
    let dir = layout.artifacts();
    fs::create_dir_all(&dir).map_err(|e| format!("{}: {e}", dir.display()))?;
    let derive = built_file(
        layout,
        tools,
        &layout.root.join("Cargo.toml"),
        "zarvo_derive",
        "proc-macro",
    )?;
    let runtime_manifest = layout.root.join("support/zarvo_common/Cargo.toml");
    let runtime = built_file(layout, tools, &runtime_manifest, "zarvo_common", "lib")?;
    // Private copies: a package build in the shared target directory may
    // replace cargo's own files while cases are being compiled.
    let artifacts = Artifacts {
        derive: copy_into(&derive, &dir)?,
        runtime: copy_into(&runtime, &dir)?,
        dir,
    };
    probe(&artifacts, tools)?;
    Ok(artifacts)
}

/// Makes sure rustc can load the derive, which a shared library with an
/// unresolved symbol prevents; otherwise every case would fail with a
/// puzzling "can't find crate".
fn probe(artifacts: &Artifacts, tools: &Tools) -> Result<(), String> {
    let source = artifacts.dir.join("probe.rs");
    fs::write(&source, "use zarvo_derive as _;\n")
        .map_err(|e| format!("{}: {e}", source.display()))?;
    let mut rustc = Command::new(&tools.rustc);
    rustc
        .args([
            "--edition",
            "2021",
            "--crate-type",
            "lib",
            "--emit=metadata",
            "--out-dir",
        ])
        .arg(&artifacts.dir);
    rustc
        .arg("--extern")
        .arg(format!("zarvo_derive={}", artifacts.derive.display()))
        .arg(&source);
    process::controlled_environment(&mut rustc);
    let probed = process::run(rustc, BUILD_LIMIT)?;
    if probed.success() {
        return Ok(());
    }
    Err(format!(
        "rustc cannot load the derive library {} (a symbol that the core declares but never defines is the usual cause):\n{}",
        artifacts.derive.display(),
        probed.stderr
    ))
}

/// Builds a package and gives the file of its target `name` of `kind`.
fn built_file(
    layout: &Layout,
    tools: &Tools,
    manifest: &Path,
    name: &str,
    kind: &str,
) -> Result<PathBuf, String> {
    let mut command = Command::new(&tools.cargo);
    command
        .args([
            "build",
            "--message-format=json-render-diagnostics",
            "--color",
            "never",
            "--manifest-path",
        ])
        .arg(manifest)
        .arg("--target-dir")
        .arg(layout.cargo_target());
    process::controlled_environment(&mut command);
    command.env("RUSTC", &tools.rustc);
    let built = process::run(command, BUILD_LIMIT)?;
    if !built.success() {
        return Err(format!(
            "building {name} failed ({}):\n{}",
            built.describe(),
            built.stderr
        ));
    }
    let wanted_suffix = if kind == "proc-macro" {
        std::env::consts::DLL_SUFFIX
    } else {
        ".rlib"
    };
    built
        .stdout
        .lines()
        .filter_map(json::parse)
        .filter(|message| is_artifact_of(message, name, kind))
        .flat_map(|message| filenames(&message))
        .find(|file| file.ends_with(wanted_suffix))
        .map(PathBuf::from)
        .ok_or_else(|| format!("cargo built {name} but named no {wanted_suffix} file for it"))
}

fn is_artifact_of(message: &Json, name: &str, kind: &str) -> bool {
    let target = message.get("target");
    message.get("reason").and_then(Json::as_str) == Some("compiler-artifact")
        && target.and_then(|t| t.get("name")).and_then(Json::as_str) == Some(name)
        && target
            .and_then(|t| t.get("kind"))
            .is_some_and(|k| k.as_array().iter().any(|k| k.as_str() == Some(kind)))
}

fn filenames(message: &Json) -> Vec<String> {
    let files = message
        .get("filenames")
        .map(Json::as_array)
        .unwrap_or_default();
    files
        .iter()
        .filter_map(Json::as_str)
        .map(String::from)
        .collect()
}

fn copy_into(file: &Path, dir: &Path) -> Result<PathBuf, String> {
    let name = file
        .file_name()
        .ok_or_else(|| format!("{}: not a file", file.display()))?;
    let copy = dir.join(name);
    // Replace rather than overwrite: a library still mapped by a finished
    // compiler must not change under it.
    let staged = dir.join(format!(".{}.new", name.to_string_lossy()));
    fs::copy(file, &staged).map_err(|e| format!("copying {}: {e}", file.display()))?;
    fs::rename(&staged, &copy).map_err(|e| format!("{}: {e}", copy.display()))?;
    Ok(copy)
}
