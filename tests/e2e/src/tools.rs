//! The cargo and rustc that every build and case uses.

use std::process::Command;

pub struct Tools {
    pub cargo: String,
    pub rustc: String,
    /// The compiler's sysroot, whose paths are normalised in snapshots.
    pub sysroot: String,
}

impl Tools {
    /// The tools that started the harness when cargo did, else those on
    /// the path. The derive must be built by the same compiler that loads it.
    pub fn find() -> Result<Tools, String> {
        let cargo = std::env::var("CARGO").unwrap_or_else(|_| "cargo".to_string());
        let rustc = std::env::var("RUSTC").unwrap_or_else(|_| "rustc".to_string());
        let output = Command::new(&rustc)
            .args(["--print", "sysroot"])
            .output()
            .map_err(|e| format!("cannot run `{rustc}`: {e}"))?;
        if !output.status.success() {
            return Err(format!("`{rustc} --print sysroot` failed"));
        }
        let sysroot = String::from_utf8_lossy(&output.stdout).trim().to_string();
        Ok(Tools {
            cargo,
            rustc,
            sysroot,
        })
    }
}
