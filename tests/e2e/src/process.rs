//! Running child processes: a controlled environment and a time limit.

use std::io::Read;
use std::process::{Command, ExitStatus, Stdio};
use std::thread;
use std::time::{Duration, Instant};

/// What a finished (or stopped) child printed, and how it ended.
pub struct Finished {
    /// `None` when the child was stopped at the time limit.
    pub status: Option<ExitStatus>,
    pub stdout: String,
    pub stderr: String,
}

impl Finished {
    pub fn success(&self) -> bool {
        self.status.is_some_and(|s| s.success())
    }

    /// How the child ended, for a failure message.
    pub fn describe(&self) -> String {
        match self.status {
            Some(status) => status.to_string(),
            None => "stopped at the time limit".to_string(),
        }
    }
}

/// Leaves a child only what it needs of the environment: nothing of cargo's
/// or rustc's own settings (the derive reads cargo's variables, so each case
/// sets them itself) and no colour unless a case asks for it.
pub fn controlled_environment(command: &mut Command) {
    for (name, _) in std::env::vars_os() {
        let Some(name) = name.to_str() else { continue };
        let cargo_setting = name.starts_with("CARGO") && name != "CARGO_HOME";
        let rust_setting = name.starts_with("RUST") && !name.starts_with("RUSTUP_");
        let colour_setting = matches!(
            name,
            "TERM" | "NO_COLOR" | "CLICOLOR" | "CLICOLOR_FORCE" | "COLORTERM"
        );
        if cargo_setting || rust_setting || colour_setting {
            command.env_remove(name);
        }
    }
    command.env("NO_COLOR", "1");
}

/// Runs a command to its end, or stops it at the time limit.
pub fn run(mut command: Command, limit: Duration) -> Result<Finished, String> {
    let program = command.get_program().to_string_lossy().into_owned();
    let mut child = command
        .stdin(Stdio::null())
        .stdout(Stdio::piped())
        .stderr(Stdio::piped())
        .spawn()
        .map_err(|e| format!("cannot run `{program}`: {e}"))?;
    let stdout = drain(child.stdout.take());
    let stderr = drain(child.stderr.take());
    let started = Instant::now();
    let status = loop {
        match child.try_wait() {
            Ok(Some(status)) => break Some(status),
            Ok(None) if started.elapsed() < limit => thread::sleep(Duration::from_millis(5)),
            Ok(None) => {
                let _ = child.kill();
                let _ = child.wait();
                break None;
            }
            Err(e) => return Err(format!("waiting for `{program}`: {e}")),
        }
    };
    Ok(Finished {
        status,
        stdout: stdout.join().unwrap_or_default(),
        stderr: stderr.join().unwrap_or_default(),
    })
}

/// Reads a pipe on a thread of its own, so a child never blocks on a full one.
fn drain(pipe: Option<impl Read + Send + 'static>) -> thread::JoinHandle<String> {
    thread::spawn(move || {
        let mut bytes = Vec::new();
        if let Some(mut pipe) = pipe {
            let _ = pipe.read_to_end(&mut bytes);
        }
        String::from_utf8_lossy(&bytes).into_owned()
    })
}
