//! Makes compiler output comparable across machines: paths of this machine
//! become named placeholders, and what changes from run to run is masked.

use std::path::Path;

pub struct Normaliser {
    /// Texts and their placeholders, the longest text replaced first so a
    /// path inside another one gets its own name.
    replacements: Vec<(String, String)>,
}

impl Normaliser {
    /// The repository as `$ROOT`, and the standard library's sources (of the
    /// sysroot, or as recorded in the compiler) as `$SRC_DIR`.
    pub fn new(root: &Path, sysroot: &str) -> Normaliser {
        let mut normaliser = Normaliser {
            replacements: Vec::new(),
        };
        normaliser.add(root, "$ROOT");
        normaliser.replacements.push((
            format!("{sysroot}/lib/rustlib/src/rust/library"),
            "$SRC_DIR".to_string(),
        ));
        normaliser
    }

    pub fn with(&self, path: &Path, placeholder: &str) -> Normaliser {
        let mut normaliser = Normaliser {
            replacements: self.replacements.clone(),
        };
        normaliser.add(path, placeholder);
        normaliser
    }

    fn add(&mut self, path: &Path, placeholder: &str) {
        self.replacements
            .push((path.to_string_lossy().into_owned(), placeholder.to_string()));
        self.replacements
            .sort_by_key(|(text, _)| std::cmp::Reverse(text.len()));
    }

    pub fn apply(&self, text: &str) -> String {
        let mut text = recorded_library_paths(text);
        for (from, to) in &self.replacements {
            text = replace_path(&text, from, to);
        }
        let text = library_positions(&text);
        // Test harnesses say "finished in 0.01s"; merged doctests (edition
        // 2024) add "all doctests ran in 0.30s; merged doctests compilation
        // took 0.20s".
        let seconds = |c: char| c.is_ascii_digit() || c == '.' || c == 's';
        let text = mask_after(&text, "finished in ", "$TIME", seconds);
        let text = mask_after(&text, "doctests ran in ", "$TIME", seconds);
        mask_after(&text, "compilation took ", "$TIME", seconds)
    }
}

/// Replaces a path where it stands whole: not inside a longer name, though
/// it may go on into a path below it.
fn replace_path(text: &str, path: &str, placeholder: &str) -> String {
    let in_name = |c: char| c.is_alphanumeric() || "_-.~+".contains(c);
    let mut out = String::with_capacity(text.len());
    let mut rest = text;
    while let Some(at) = rest.find(path) {
        let before = rest[..at].chars().last().or_else(|| out.chars().last());
        let after = rest[at + path.len()..].chars().next();
        let whole = !before.is_some_and(|c| in_name(c) || c == '/') && !after.is_some_and(in_name);
        out.push_str(&rest[..at]);
        out.push_str(if whole { placeholder } else { path });
        rest = &rest[at + path.len()..];
    }
    out.push_str(rest);
    out
}

/// `/rustc/<commit>/library`, where a compiler without its sources installed
/// says the standard library lies.
fn recorded_library_paths(text: &str) -> String {
    let mut out = String::with_capacity(text.len());
    let mut rest = text;
    while let Some(at) = rest.find("/rustc/") {
        out.push_str(&rest[..at]);
        let after = &rest[at + "/rustc/".len()..];
        let hash_len = after
            .find(|c: char| !c.is_ascii_hexdigit())
            .unwrap_or(after.len());
        match after[hash_len..].strip_prefix("/library") {
            Some(tail) if hash_len >= 7 => {
                out.push_str("$SRC_DIR");
                rest = tail;
            }
            _ => {
                out.push_str("/rustc/");
                rest = after;
            }
        }
    }
    out.push_str(rest);
    out
}

/// Line and column in the standard library change with the compiler: they
/// read `LL:COL`.
fn library_positions(text: &str) -> String {
    let mut out = String::with_capacity(text.len());
    let mut rest = text;
    while let Some(at) = rest.find("$SRC_DIR/") {
        let path_len = rest[at..]
            .find(char::is_whitespace)
            .unwrap_or(rest.len() - at);
        let path = &rest[at..at + path_len];
        out.push_str(&rest[..at]);
        match path.find(".rs:") {
            Some(end) => {
                out.push_str(&path[..end + 4]);
                let position = &path[end + 4..];
                let masked = position.trim_start_matches(|c: char| c.is_ascii_digit() || c == ':');
                out.push_str(if masked.len() < position.len() {
                    "LL:COL"
                } else {
                    ""
                });
                out.push_str(masked);
            }
            None => out.push_str(path),
        }
        rest = &rest[at + path_len..];
    }
    out.push_str(rest);
    out
}

/// Replaces the run of characters after each `marker` that `keep` accepts.
fn mask_after(text: &str, marker: &str, placeholder: &str, keep: impl Fn(char) -> bool) -> String {
    let mut out = String::with_capacity(text.len());
    let mut rest = text;
    while let Some(at) = rest.find(marker) {
        out.push_str(&rest[..at + marker.len()]);
        let after = &rest[at + marker.len()..];
        let len = after.find(|c: char| !keep(c)).unwrap_or(after.len());
        out.push_str(if len > 0 { placeholder } else { "" });
        rest = &after[len..];
    }
    out.push_str(rest);
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn machine_paths_become_placeholders() {
        let normaliser =
            Normaliser::new(Path::new("/r"), "/s").with(Path::new("/r/tests/e2e/cases/g"), "$DIR");
        let cases = [
            (" --> /r/tests/e2e/cases/g/a.rs:4:7", " --> $DIR/a.rs:4:7"),
            (
                "  ::: /r/support/zarvo_common/src/lib.rs:9:1",
                "  ::: $ROOT/support/zarvo_common/src/lib.rs:9:1",
            ),
            (
                "--> /s/lib/rustlib/src/rust/library/core/src/convert/mod.rs:612:1",
                "--> $SRC_DIR/core/src/convert/mod.rs:LL:COL",
            ),
            (
                "at /rustc/59807616e1fa2540724bfbac14d7976d7e4a3860/library/std/src/rt.rs:10:5",
                "at $SRC_DIR/std/src/rt.rs:LL:COL",
            ),
            ("/rustc/ stays", "/rustc/ stays"),
            (
                "/rt.rs /r: /x/r /r.x /r/a",
                "/rt.rs $ROOT: /x/r /r.x $ROOT/a",
            ),
            (
                "$SRC_DIR/core/src/lib.rs is kept",
                "$SRC_DIR/core/src/lib.rs is kept",
            ),
            (
                "test result: ok. 1 passed; finished in 0.01s\n",
                "test result: ok. 1 passed; finished in $TIME\n",
            ),
            (
                "all doctests ran in 0.36s; merged doctests compilation took 0.19s\n",
                "all doctests ran in $TIME; merged doctests compilation took $TIME\n",
            ),
        ];
        for (input, expected) in cases {
            assert_eq!(normaliser.apply(input), expected);
        }
    }
}
