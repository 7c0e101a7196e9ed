//! Snapshots: expected output kept in a file next to what produced it. An
//! absent file expects no output at all. With `--bless` a differing
//! snapshot is rewritten (or removed, for no output), so that a reviewer
//! reads the change in the diff.

use std::fs;
use std::path::Path;

pub enum Outcome {
    Same,
    Blessed,
    /// The differences, ready to print.
    Differs(String),
}

pub fn check(path: &Path, actual: &str, bless: bool) -> Result<Outcome, String> {
    let expected = match fs::read_to_string(path) {
        Ok(text) => text,
        Err(e) if e.kind() == std::io::ErrorKind::NotFound => String::new(),
        Err(e) => return Err(format!("{}: {e}", path.display())),
    };
    if expected == actual {
        return Ok(Outcome::Same);
    }
    if bless {
        let written = if actual.is_empty() {
            fs::remove_file(path)
        } else {
            fs::write(path, actual)
        };
        written.map_err(|e| format!("{}: {e}", path.display()))?;
        return Ok(Outcome::Blessed);
    }
    let file = path.file_name().unwrap_or_default().to_string_lossy();
    let heading = if expected.is_empty() {
        format!("{file} is absent, but there is output (run with --bless to write it):")
    } else {
        format!("{file} differs (- expected, + actual; run with --bless to accept):")
    };
    Ok(Outcome::Differs(format!(
        "{heading}\n{}",
        diff(&expected, actual)
    )))
}

/// A line diff of the two texts: the longest common run of lines kept, the
/// rest marked "-" (only expected) or "+" (only actual).
pub fn diff(expected: &str, actual: &str) -> String {
    let old: Vec<&str> = expected.lines().collect();
    let new: Vec<&str> = actual.lines().collect();
    // common[i][j]: length of the longest common subsequence of old[i..] and new[j..]
    let mut common = vec![vec![0usize; new.len() + 1]; old.len() + 1];
    for i in (0..old.len()).rev() {
        for j in (0..new.len()).rev() {
            common[i][j] = if old[i] == new[j] {
                common[i + 1][j + 1] + 1
            } else {
                common[i + 1][j].max(common[i][j + 1])
            };
        }
    }
    let mut out = String::new();
    let (mut i, mut j) = (0, 0);
    while i < old.len() || j < new.len() {
        if i < old.len() && j < new.len() && old[i] == new[j] {
            out.push_str(&format!(" {}\n", old[i]));
            (i, j) = (i + 1, j + 1);
        } else if j < new.len() && (i == old.len() || common[i][j + 1] >= common[i + 1][j]) {
            out.push_str(&format!("+{}\n", new[j]));
            j += 1;
        } else {
            out.push_str(&format!("-{}\n", old[i]));
            i += 1;
        }
    }
    if expected.ends_with('\n') != actual.ends_with('\n')
        && !expected.is_empty()
        && !actual.is_empty()
    {
        out.push_str("(the two differ in the line feed at the end)\n");
    }
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn diff_marks_changed_lines() {
        let diff = diff("a\nb\nc\n", "a\nx\nc\nd\n");
        assert_eq!(diff, " a\n+x\n-b\n c\n+d\n");
    }

    #[test]
    fn bless_writes_and_removes() {
        let dir = std::env::temp_dir().join(format!("zarvo_e2e_snapshot_{}", std::process::id()));
        fs::create_dir_all(&dir).unwrap();
        let path = dir.join("a.stderr");
        assert!(matches!(check(&path, "", false), Ok(Outcome::Same)));
        assert!(matches!(
            check(&path, "x\n", false),
            Ok(Outcome::Differs(_))
        ));
        assert!(matches!(check(&path, "x\n", true), Ok(Outcome::Blessed)));
        assert_eq!(fs::read_to_string(&path).unwrap(), "x\n");
        assert!(matches!(check(&path, "x\n", false), Ok(Outcome::Same)));
        assert!(matches!(check(&path, "", true), Ok(Outcome::Blessed)));
        assert!(!path.exists());
        fs::remove_dir_all(&dir).unwrap();
    }
}
