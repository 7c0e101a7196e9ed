//! Packages: small cargo packages, `packages/<name>/`, built and tested
//! with cargo for what only a real cargo build shows (the manifests and
//! environment that the derive's crate search reads). They depend on the
//! derive and the runtime by path and build offline in the harness's shared
//! target directory, one at a time.
//!
//! Directives, in the leading comments of the package's Cargo.toml:
//! - `#@ cargo: ARGS`: a cargo command to run, which must succeed;
//!   `#@ cargo-fail: ARGS`: one that must fail. They run in order.
//! - `#@ env: NAME=VALUE`, `#@ env-remove: NAME`: the environment of every
//!   command (by default `TERM` is unset and `NO_COLOR=1`).
//!
//! What the commands print is compared with `e2e.stderr` and `e2e.stdout`
//! in the package: for each command that printed anything, a line
//! "$ cargo ARGS", then the output.

use std::fs;
use std::path::PathBuf;
use std::process::Command;
use std::time::Duration;

use crate::case::sorted_entries;
use crate::directives::{self, Directive};
use crate::process;
use crate::report::Report;
use crate::Context;

const STEP_LIMIT: Duration = Duration::from_secs(600);

pub struct Package {
    /// `packages/<name>`.
    pub name: String,
    pub dir: PathBuf,
    pub settings: Result<Settings, String>,
}

#[derive(Debug)]
pub struct Settings {
    pub steps: Vec<Step>,
    pub env: Vec<(String, Option<String>)>,
}

#[derive(Debug, PartialEq)]
pub struct Step {
    pub args: Vec<String>,
    pub must_fail: bool,
}

pub fn discover(packages: &std::path::Path) -> Result<Vec<Package>, String> {
    if !packages.is_dir() {
        return Ok(Vec::new());
    }
    let mut found = Vec::new();
    for dir in sorted_entries(packages)? {
        let manifest = dir.join("Cargo.toml");
        if !manifest.is_file() {
            continue;
        }
        let name = format!(
            "packages/{}",
            dir.file_name().unwrap_or_default().to_string_lossy()
        );
        let settings = fs::read_to_string(&manifest)
            .map_err(|e| format!("{}: {e}", manifest.display()))
            .and_then(|text| settings(&directives::read(&text, "#")));
        found.push(Package {
            name,
            dir,
            settings,
        });
    }
    Ok(found)
}

fn settings(directives: &[Directive]) -> Result<Settings, String> {
    let mut settings = Settings {
        steps: Vec::new(),
        env: Vec::new(),
    };
    for directive in directives {
        match directive.name.as_str() {
            "cargo" | "cargo-fail" => {
                let args: Vec<String> = directive
                    .text()?
                    .split_whitespace()
                    .map(String::from)
                    .collect();
                settings.steps.push(Step {
                    args,
                    must_fail: directive.name == "cargo-fail",
                });
            }
            "env" => {
                let (name, value) = directive.assignment()?;
                settings.env.push((name, Some(value)));
            }
            "env-remove" => settings.env.push((directive.text()?.to_string(), None)),
            _ => return Err(directive.problem("is unknown")),
        }
    }
    if settings.steps.is_empty() {
        return Err("no `#@ cargo:` command".to_string());
    }
    Ok(settings)
}

pub fn run(package: &Package, context: &Context) -> Report {
    let settings = match &package.settings {
        Ok(settings) => settings,
        Err(problem) => return Report::failed(problem.clone()),
    };
    let target = context.layout.cargo_target();
    let normaliser = context
        .normaliser
        .with(&package.dir, "$DIR")
        .with(&target, "$TARGET");
    let mut report = Report::default();
    let (mut stdout, mut stderr) = (String::new(), String::new());
    for step in &settings.steps {
        let (subcommand, rest) = step.args.split_first().expect("a command has words");
        let mut cargo = Command::new(&context.tools.cargo);
        // The harness's own flags go before the command's, which may end in
        // arguments for the program after "--".
        cargo.arg(subcommand).args([
            "--quiet",
            "--offline",
            "--color",
            "never",
            "--manifest-path",
        ]);
        cargo
            .arg(package.dir.join("Cargo.toml"))
            .arg("--target-dir")
            .arg(&target)
            .args(rest);
        cargo.current_dir(&package.dir);
        process::controlled_environment(&mut cargo);
        cargo.env("RUSTC", &context.tools.rustc);
        for (name, value) in &settings.env {
            match value {
                Some(value) => cargo.env(name, value),
                None => cargo.env_remove(name),
            };
        }
        let shown = format!("cargo {}", step.args.join(" "));
        let finished = match process::run(cargo, STEP_LIMIT) {
            Ok(finished) => finished,
            Err(problem) => return Report::failed(problem),
        };
        match (finished.status, step.must_fail) {
            (None, _) => report.problem(format!("`{shown}` {}", finished.describe())),
            (Some(status), false) if !status.success() => {
                report.problem(format!("`{shown}` failed ({status})"))
            }
            (Some(status), true) if status.success() => {
                report.problem(format!("`{shown}` succeeded, but must fail"))
            }
            _ => {}
        }
        for (transcript, output) in [
            (&mut stdout, &finished.stdout),
            (&mut stderr, &finished.stderr),
        ] {
            if !output.is_empty() {
                transcript.push_str(&format!("$ {shown}\n{}", normaliser.apply(output)));
                if !output.ends_with('\n') {
                    transcript.push('\n');
                }
            }
        }
    }
    report.snapshot(&package.dir.join("e2e.stderr"), &stderr, context.bless);
    report.snapshot(&package.dir.join("e2e.stdout"), &stdout, context.bless);
    report
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn steps_in_order() {
        let text = "# about\n#@ cargo: build --all-targets\n#@ cargo-fail: run -- x\n#@ env: TERM=xterm\n[package]\n#@ cargo: test\n";
        let settings = settings(&directives::read(text, "#")).unwrap();
        let steps: Vec<(Vec<&str>, bool)> = settings
            .steps
            .iter()
            .map(|s| (s.args.iter().map(String::as_str).collect(), s.must_fail))
            .collect();
        assert_eq!(
            steps,
            [
                (vec!["build", "--all-targets"], false),
                (vec!["run", "--", "x"], true)
            ]
        );
        assert_eq!(
            settings.env,
            [("TERM".to_string(), Some("xterm".to_string()))]
        );
    }

    #[test]
    fn a_package_needs_a_command() {
        assert!(settings(&directives::read("#@ env: A=b\n", "#")).is_err());
        assert!(settings(&directives::read("#@ cargo:\n", "#")).is_err());
    }
}
