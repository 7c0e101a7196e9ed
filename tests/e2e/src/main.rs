//! End-to-end tests. Builds the derive and the stand-in runtime, then
//! compiles every case under `cases/` with rustc, in parallel, and builds
//! every package under `packages/` with cargo; compares what they print
//! with snapshots.
//!
//!     zarvo_e2e [--bless] [FILTER]
//!
//! FILTER keeps the cases and packages whose name (`<group>/<name>`,
//! `packages/<name>`) contains it. The last line of the output is always
//! "e2e: N passed, N failed"; any failure makes the exit status non-zero.

// Built as the derive package's test target (without the test harness), the
// unit tests' modules are compiled but their tests are left out; they run
// with `cargo test --manifest-path tests/e2e/Cargo.toml`.
#![cfg_attr(test, allow(dead_code, unused_imports))]

mod artifacts;
mod case;
mod compile;
mod directives;
mod json;
mod layout;
mod normalise;
mod package;
mod process;
mod report;
mod snapshot;
mod tools;

use std::process::ExitCode;
use std::sync::atomic::{AtomicUsize, Ordering};
use std::sync::Mutex;
use std::thread;

use artifacts::Artifacts;
use layout::Layout;
use normalise::Normaliser;
use report::Report;
use tools::Tools;

/// What every case and package needs.
pub struct Context<'a> {
    pub layout: &'a Layout,
    pub tools: &'a Tools,
    pub artifacts: &'a Artifacts,
    pub normaliser: &'a Normaliser,
    pub bless: bool,
}

enum Job {
    Case(case::Case),
    Package(package::Package),
}

impl Job {
    fn name(&self) -> &str {
        match self {
            Job::Case(case) => &case.name,
            Job::Package(package) => &package.name,
        }
    }
}

struct Options {
    bless: bool,
    filter: Option<String>,
}

fn main() -> ExitCode {
    let options = match options(std::env::args().skip(1)) {
        Ok(options) => options,
        Err(problem) => {
            eprintln!("{problem}\nusage: zarvo_e2e [--bless] [FILTER]");
            return ExitCode::from(2);
        }
    };
    let (passed, failed) = match run(&options) {
        Ok(counts) => counts,
        Err(problem) => {
            println!("error: {problem}");
            (0, 1)
        }
    };
    println!("e2e: {passed} passed, {failed} failed");
    if failed == 0 {
        ExitCode::SUCCESS
    } else {
        ExitCode::FAILURE
    }
}

fn options(args: impl Iterator<Item = String>) -> Result<Options, String> {
    let mut options = Options {
        bless: false,
        filter: None,
    };
    for arg in args {
        match arg.as_str() {
            "--bless" => options.bless = true,
            _ if arg.starts_with('-') => return Err(format!("unknown option `{arg}`")),
            _ if options.filter.is_some() => return Err("only one FILTER can be given".to_string()),
            _ => options.filter = Some(arg),
        }
    }
    Ok(options)
}

/// Runs every job that the filter keeps; gives the counts of passed and
/// failed jobs.
fn run(options: &Options) -> Result<(usize, usize), String> {
    let layout = Layout::find()?;
    let mut jobs: Vec<Job> = case::discover(&layout.cases())?
        .into_iter()
        .map(Job::Case)
        .collect();
    jobs.extend(
        package::discover(&layout.packages())?
            .into_iter()
            .map(Job::Package),
    );
    if let Some(filter) = &options.filter {
        jobs.retain(|job| job.name().contains(filter.as_str()));
        if jobs.is_empty() {
            println!("no case or package matches `{filter}`");
            return Ok((0, 0));
        }
    }

    let tools = Tools::find()?;
    println!("building the derive and the runtime");
    let artifacts = artifacts::build(&layout, &tools)?;
    let normaliser = Normaliser::new(&layout.root, &tools.sysroot);
    let context = Context {
        layout: &layout,
        tools: &tools,
        artifacts: &artifacts,
        normaliser: &normaliser,
        bless: options.bless,
    };
    let reports = run_all(&jobs, &context);

    let mut failed = 0;
    for (job, report) in jobs.iter().zip(&reports) {
        let verdict = if report.passed() { "ok    " } else { "FAILED" };
        println!("{verdict} {}", job.name());
        for blessed in &report.blessed {
            println!("    blessed {blessed}");
        }
        for problem in &report.problems {
            for line in problem.lines() {
                println!("    {line}");
            }
        }
        failed += usize::from(!report.passed());
    }
    Ok((jobs.len() - failed, failed))
}

/// Runs the jobs on as many threads as the machine has, packages one at a
/// time (cargo would lock their shared target directory anyway). Gives the
/// reports in job order.
fn run_all(jobs: &[Job], context: &Context) -> Vec<Report> {
    let next = AtomicUsize::new(0);
    let package_turn = Mutex::new(());
    let reports: Vec<Mutex<Option<Report>>> = jobs.iter().map(|_| Mutex::new(None)).collect();
    let threads = thread::available_parallelism()
        .map_or(4, |n| n.get())
        .min(jobs.len());
    thread::scope(|scope| {
        for _ in 0..threads {
            scope.spawn(|| loop {
                let index = next.fetch_add(1, Ordering::Relaxed);
                let Some(job) = jobs.get(index) else { break };
                let report = match job {
                    Job::Case(case) => compile::run(case, context),
                    Job::Package(package) => {
                        let _turn = package_turn
                            .lock()
                            .unwrap_or_else(|poisoned| poisoned.into_inner());
                        package::run(package, context)
                    }
                };
                *reports[index].lock().unwrap() = Some(report);
            });
        }
    });
    reports
        .into_iter()
        .map(|slot| {
            slot.into_inner()
                .unwrap()
                .unwrap_or_else(|| Report::failed("the job did not finish"))
        })
        .collect()
}
