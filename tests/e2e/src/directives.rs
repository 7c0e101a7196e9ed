//! Directives: the leading comment lines of a case or a package manifest
//! that tell the harness how to treat it, such as `//@ compile-fail` or
//! `#@ cargo: test`.

/// One directive: its name and, after a colon, its value.
#[derive(Debug, PartialEq)]
pub struct Directive {
    pub name: String,
    pub value: Option<String>,
    pub line: usize,
}

/// The directives at the head of a file whose comments start with
/// `comment`: lines are read while they are comments or blank, and the
/// comments that continue with "@" are directives.
pub fn read(text: &str, comment: &str) -> Vec<Directive> {
    let marker = format!("{comment}@");
    let mut directives = Vec::new();
    for (index, line) in text.lines().enumerate() {
        let line = line.trim();
        if line.is_empty() {
            continue;
        }
        if !line.starts_with(comment) {
            break;
        }
        let Some(body) = line.strip_prefix(&marker) else {
            continue;
        };
        let (name, value) = match body.split_once(':') {
            Some((name, value)) => (name, Some(value.trim().to_string())),
            None => (body, None),
        };
        directives.push(Directive {
            name: name.trim().to_string(),
            value,
            line: index + 1,
        });
    }
    directives
}

impl Directive {
    pub fn flag(&self) -> Result<(), String> {
        match self.value {
            None => Ok(()),
            Some(_) => Err(self.problem("takes no value")),
        }
    }

    pub fn text(&self) -> Result<&str, String> {
        match self.value.as_deref() {
            Some(value) if !value.is_empty() => Ok(value),
            _ => Err(self.problem("needs a value after a colon")),
        }
    }

    /// `NAME=VALUE`.
    pub fn assignment(&self) -> Result<(String, String), String> {
        let text = self.text()?;
        match text.split_once('=') {
            Some((name, value)) if !name.trim().is_empty() => {
                Ok((name.trim().to_string(), value.to_string()))
            }
            _ => Err(self.problem("needs NAME=VALUE")),
        }
    }

    pub fn problem(&self, what: &str) -> String {
        format!("line {}: directive `{}` {what}", self.line, self.name)
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn reads_the_leading_comments_only() {
        let text = "//! about the case\n//@ run\n\n//@ env: TERM=xterm-256color\n// plain comment\n//@ manifest:renamed\nfn main() {}\n//@ compile-fail\n";
        let found: Vec<(String, Option<String>, usize)> = read(text, "//")
            .into_iter()
            .map(|d| (d.name, d.value, d.line))
            .collect();
        assert_eq!(
            found,
            [
                ("run".to_string(), None, 2),
                (
                    "env".to_string(),
                    Some("TERM=xterm-256color".to_string()),
                    4
                ),
                ("manifest".to_string(), Some("renamed".to_string()), 6),
            ]
        );
    }

    #[test]
    fn values_are_checked() {
        let directives = read("#@ env: A=\n#@ env: =b\n#@ run: x\n#@ extern:\n", "#");
        assert_eq!(
            directives[0].assignment(),
            Ok(("A".to_string(), String::new()))
        );
        assert!(directives[1].assignment().is_err());
        assert!(directives[2].flag().is_err());
        assert!(directives[3].text().is_err());
    }
}
