//! A case: one crate of one file, `cases/<group>/<name>.rs`, and its
//! snapshots next to it.
//!
//! Directives, in the leading comments:
//! - `//@ run`: compile as a binary and run it; it must exit with success,
//!   and its standard output is compared with `<name>.stdout`.
//! - `//@ compile-fail`: the compile must fail.
//! - neither: compile as a library; the compile must succeed.
//! - `//@ env: NAME=VALUE`, `//@ env-remove: NAME`: the compiler's
//!   environment (by default `TERM` is unset and `NO_COLOR=1`).
//! - `//@ manifest: FIXTURE`: the manifest the derive finds through
//!   `CARGO_MANIFEST_DIR`, `fixtures/FIXTURE/Cargo.toml` (default `default`).
//! - `//@ extern: NAME`: the runtime is given under this crate name instead
//!   of `zarvo_common`; may be repeated.
//! - `//@ edition: YEAR`: the case's edition (default 2021).
//!
//! In every mode the compiler's standard error is compared with
//! `<name>.stderr`, which must be absent when nothing is printed.

use std::fs;
use std::path::{Path, PathBuf};

use crate::directives::{self, Directive};

#[derive(Debug, Clone, Copy, PartialEq)]
pub enum Mode {
    Library,
    CompileFail,
    Run,
}

#[derive(Debug)]
pub struct Settings {
    pub mode: Mode,
    /// Changes to the environment, in order: a value to set, or `None` to remove.
    pub env: Vec<(String, Option<String>)>,
    pub fixture: String,
    pub externs: Vec<String>,
    pub edition: String,
}

/// The editions rustc knows; a case names one of them.
const EDITIONS: [&str; 4] = ["2015", "2018", "2021", "2024"];

pub struct Case {
    /// `<group>/<name>`.
    pub name: String,
    pub path: PathBuf,
    pub settings: Result<Settings, String>,
}

impl Case {
    pub fn dir(&self) -> &Path {
        self.path
            .parent()
            .expect("a case lies in a group directory")
    }

    /// The crate name: the file name with "-" made "_".
    pub fn crate_name(&self) -> String {
        let stem = self.path.file_stem().unwrap_or_default().to_string_lossy();
        stem.replace('-', "_")
    }

    pub fn snapshot(&self, extension: &str) -> PathBuf {
        self.path.with_extension(extension)
    }
}

/// Every case under `cases`, in name order.
pub fn discover(cases: &Path) -> Result<Vec<Case>, String> {
    let mut found = Vec::new();
    for group in sorted_entries(cases)? {
        if !group.is_dir() {
            continue;
        }
        for path in sorted_entries(&group)? {
            if path.extension().is_some_and(|e| e == "rs") {
                let group_name = group.file_name().unwrap_or_default().to_string_lossy();
                let stem = path.file_stem().unwrap_or_default().to_string_lossy();
                let name = format!("{group_name}/{stem}");
                let settings = fs::read_to_string(&path)
                    .map_err(|e| format!("{}: {e}", path.display()))
                    .and_then(|text| settings(&directives::read(&text, "//")));
                found.push(Case {
                    name,
                    path,
                    settings,
                });
            }
        }
    }
    Ok(found)
}

pub fn sorted_entries(dir: &Path) -> Result<Vec<PathBuf>, String> {
    let entries = fs::read_dir(dir).map_err(|e| format!("{}: {e}", dir.display()))?;
    let mut paths: Vec<PathBuf> = entries
        .filter_map(|entry| Some(entry.ok()?.path()))
        .collect();
    paths.sort();
    Ok(paths)
}

fn settings(directives: &[Directive]) -> Result<Settings, String> {
    let mut settings = Settings {
        mode: Mode::Library,
        env: Vec::new(),
        fixture: "default".to_string(),
        externs: Vec::new(),
        edition: "2021".to_string(),
    };
    for directive in directives {
        match directive.name.as_str() {
            "run" | "compile-fail" => {
                directive.flag()?;
                if settings.mode != Mode::Library {
                    return Err(directive.problem("conflicts with an earlier mode"));
                }
                settings.mode = if directive.name == "run" {
                    Mode::Run
                } else {
                    Mode::CompileFail
                };
            }
            "env" => {
                let (name, value) = directive.assignment()?;
                settings.env.push((name, Some(value)));
            }
            "env-remove" => settings.env.push((directive.text()?.to_string(), None)),
            "manifest" => settings.fixture = directive.text()?.to_string(),
            "extern" => settings.externs.push(directive.text()?.to_string()),
            "edition" => {
                let edition = directive.text()?;
                if !EDITIONS.contains(&edition) {
                    return Err(directive.problem("needs one of 2015, 2018, 2021, 2024"));
                }
                settings.edition = edition.to_string();
            }
            _ => return Err(directive.problem("is unknown")),
        }
    }
    if settings.externs.is_empty() {
        settings.externs.push("zarvo_common".to_string());
    }
    Ok(settings)
}

#[cfg(test)]
mod tests {
    use super::*;

    fn settings_of(text: &str) -> Result<Settings, String> {
        settings(&directives::read(text, "//"))
    }

    #[test]
    fn defaults() {
        let settings = settings_of("fn f() {}").unwrap();
        assert_eq!(settings.mode, Mode::Library);
        assert_eq!(settings.fixture, "default");
        assert_eq!(settings.externs, ["zarvo_common"]);
        assert_eq!(settings.edition, "2021");
        assert!(settings.env.is_empty());
    }

    #[test]
    fn every_directive() {
        let text = "//@ run\n//@ env: TERM=xterm\n//@ env-remove: NO_COLOR\n//@ manifest: renamed\n//@ extern: db\n//@ extern: zarvo\n//@ edition: 2015\n";
        let settings = settings_of(text).unwrap();
        assert_eq!(settings.mode, Mode::Run);
        assert_eq!(
            settings.env,
            [
                ("TERM".to_string(), Some("xterm".to_string())),
                ("NO_COLOR".to_string(), None)
            ]
        );
        assert_eq!(settings.fixture, "renamed");
        assert_eq!(settings.externs, ["db", "zarvo"]);
        assert_eq!(settings.edition, "2015");
    }

    #[test]
    fn refusals() {
        for text in [
            "//@ run\n//@ compile-fail",
            "//@ bless",
            "//@ env: TERM",
            "//@ manifest",
            "//@ run: yes",
            "//@ edition",
            "//@ edition: 2019",
        ] {
            assert!(settings_of(text).is_err(), "{text}");
        }
    }
}
