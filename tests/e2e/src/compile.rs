//! Compiles a case with rustc, runs it when asked, and checks the output.

use std::fs;
use std::path::Path;
use std::process::Command;
use std::time::Duration;

use crate::case::{Case, Mode};
use crate::process;
use crate::report::Report;
use crate::Context;

const COMPILE_LIMIT: Duration = Duration::from_secs(120);
const RUN_LIMIT: Duration = Duration::from_secs(60);

pub fn run(case: &Case, context: &Context) -> Report {
    let settings = match &case.settings {
        Ok(settings) => settings,
        Err(problem) => return Report::failed(problem.clone()),
    };
    let out = context.layout.case_output(&case.name);
    let _ = fs::remove_dir_all(&out);
    if let Err(e) = fs::create_dir_all(&out) {
        return Report::failed(format!("{}: {e}", out.display()));
    }
    let fixture = context.layout.fixture(&settings.fixture);
    let package = match package_name(&fixture.join("Cargo.toml")) {
        Ok(package) => package,
        Err(problem) => return Report::failed(problem),
    };
    let crate_name = case.crate_name();
    let artifacts = context.artifacts;

    let mut rustc = Command::new(&context.tools.rustc);
    rustc.args([
        "--edition",
        &settings.edition,
        "--color",
        "never",
        "--crate-name",
        &crate_name,
    ]);
    match settings.mode {
        Mode::Run => rustc.args(["--crate-type", "bin"]),
        Mode::Library | Mode::CompileFail => rustc.args(["--crate-type", "lib", "--emit=metadata"]),
    };
    rustc.arg("--out-dir").arg(&out);
    rustc
        .arg("--extern")
        .arg(format!("zarvo_derive={}", artifacts.derive.display()));
    for name in &settings.externs {
        rustc
            .arg("--extern")
            .arg(format!("{name}={}", artifacts.runtime.display()));
    }
    rustc
        .arg("-L")
        .arg(format!("dependency={}", artifacts.dir.display()));
    rustc.arg(&case.path).current_dir(&out);
    // What cargo would tell the derive about the crate being compiled.
    process::controlled_environment(&mut rustc);
    rustc.env("CARGO_MANIFEST_DIR", &fixture);
    rustc.env("CARGO_PKG_NAME", &package);
    rustc.env("CARGO_CRATE_NAME", &crate_name);
    rustc.env("CARGO_PRIMARY_PACKAGE", "1");
    if settings.mode == Mode::Run {
        rustc.env("CARGO_BIN_NAME", &crate_name);
    }
    for (name, value) in &settings.env {
        match value {
            Some(value) => rustc.env(name, value),
            None => rustc.env_remove(name),
        };
    }

    let normaliser = context
        .normaliser
        .with(case.dir(), "$DIR")
        .with(&out, "$OUT");
    let mut report = Report::default();
    let compiled = match process::run(rustc, COMPILE_LIMIT) {
        Ok(compiled) => compiled,
        Err(problem) => return Report::failed(problem),
    };
    match (settings.mode, compiled.status) {
        (_, None) => report.problem(format!("the compile {}", compiled.describe())),
        (Mode::CompileFail, Some(status)) if status.success() => {
            report.problem("the compile succeeded, but the case expects it to fail")
        }
        (Mode::Library | Mode::Run, Some(status)) if !status.success() => {
            report.problem(format!("the compile failed ({status})"))
        }
        _ => {}
    }
    report.snapshot(
        &case.snapshot("stderr"),
        &normaliser.apply(&compiled.stderr),
        context.bless,
    );

    if settings.mode == Mode::Run && compiled.success() {
        let binary = out.join(format!("{crate_name}{}", std::env::consts::EXE_SUFFIX));
        let mut program = Command::new(&binary);
        program.current_dir(case.dir());
        process::controlled_environment(&mut program);
        match process::run(program, RUN_LIMIT) {
            Ok(ran) => {
                if !ran.success() {
                    report.problem(format!(
                        "the program ended with {}; it printed:\n{}",
                        ran.describe(),
                        ran.stderr
                    ));
                }
                report.snapshot(
                    &case.snapshot("stdout"),
                    &normaliser.apply(&ran.stdout),
                    context.bless,
                );
            }
            Err(problem) => report.problem(problem),
        }
    }
    report
}

/// The name in the `[package]` table of a fixture manifest, as cargo would
/// tell it in `CARGO_PKG_NAME`. The fixtures are ours and simple: the name
/// stands on a line of its own.
fn package_name(manifest: &Path) -> Result<String, String> {
    let text = fs::read_to_string(manifest)
        .map_err(|e| format!("fixture manifest {}: {e}", manifest.display()))?;
    let mut in_package = false;
    for line in text.lines().map(str::trim) {
        if line.starts_with('[') {
            in_package = line == "[package]";
        } else if let Some((key, value)) = line.split_once('=') {
            if in_package && key.trim() == "name" {
                return Ok(value.trim().trim_matches('"').to_string());
            }
        }
    }
    Err(format!(
        "fixture manifest {}: no package name",
        manifest.display()
    ))
}
