//! Where everything is: found from this package's own directory, so the
//! harness runs from any working directory.

use std::path::{Path, PathBuf};

pub struct Layout {
    /// The repository: the derive package's directory.
    pub root: PathBuf,
    /// This package's directory, holding cases, fixtures and packages.
    pub e2e: PathBuf,
    /// Everything the harness builds goes under here.
    pub work: PathBuf,
}

impl Layout {
    /// The harness is built either as the derive package's test target
    /// (`cargo test`) or as a package of its own in `tests/e2e`.
    pub fn find() -> Result<Layout, String> {
        let manifest_dir = Path::new(env!("CARGO_MANIFEST_DIR"));
        let e2e = if env!("CARGO_PKG_NAME") == "zarvo_e2e" {
            manifest_dir.to_path_buf()
        } else {
            manifest_dir.join("tests").join("e2e")
        };
        let e2e = e2e
            .canonicalize()
            .map_err(|e| format!("{}: {e}", e2e.display()))?;
        let root = e2e
            .join("../..")
            .canonicalize()
            .map_err(|e| format!("the repository root: {e}"))?;
        let work = root.join("target").join("e2e");
        Ok(Layout { root, e2e, work })
    }

    pub fn cases(&self) -> PathBuf {
        self.e2e.join("cases")
    }

    pub fn fixture(&self, name: &str) -> PathBuf {
        self.e2e.join("fixtures").join(name)
    }

    pub fn packages(&self) -> PathBuf {
        self.e2e.join("packages")
    }

    /// The one cargo target directory of every cargo build the harness
    /// runs, so the derive is compiled once and the packages reuse it.
    pub fn cargo_target(&self) -> PathBuf {
        self.work.join("cargo")
    }

    /// Copies of the built derive and runtime, which case compiles read.
    pub fn artifacts(&self) -> PathBuf {
        self.work.join("artifacts")
    }

    /// Where a case's compiler output goes.
    pub fn case_output(&self, case_name: &str) -> PathBuf {
        self.work.join("cases").join(case_name)
    }
}
