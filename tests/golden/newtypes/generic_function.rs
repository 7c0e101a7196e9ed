//@ derive: FromValue
#[zarvo(crate_name = "db", deserialize_with = parse_page)]
struct Page<'a, #[cfg(all())] T: Clone + 'a = i32, const N: usize = 3>(&'a [T; N])
where
    T: Default;
