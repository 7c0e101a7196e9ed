//! What one case or package gave: the problems that fail it, and the
//! snapshots that `--bless` rewrote.

use std::path::Path;

use crate::snapshot::{self, Outcome};

#[derive(Default)]
pub struct Report {
    pub problems: Vec<String>,
    pub blessed: Vec<String>,
}

impl Report {
    pub fn failed(problem: impl Into<String>) -> Report {
        Report {
            problems: vec![problem.into()],
            blessed: Vec::new(),
        }
    }

    pub fn passed(&self) -> bool {
        self.problems.is_empty()
    }

    pub fn problem(&mut self, problem: impl Into<String>) {
        self.problems.push(problem.into());
    }

    /// Compares output with its snapshot and records the outcome.
    pub fn snapshot(&mut self, path: &Path, actual: &str, bless: bool) {
        match snapshot::check(path, actual, bless) {
            Ok(Outcome::Same) => {}
            Ok(Outcome::Blessed) => self.blessed.push(
                path.file_name()
                    .unwrap_or_default()
                    .to_string_lossy()
                    .into_owned(),
            ),
            Ok(Outcome::Differs(diff)) => self.problem(diff),
            Err(e) => self.problem(e),
        }
    }
}
