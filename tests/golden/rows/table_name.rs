//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", table_name = "user_accounts")]
struct Account {
    id: u64,
    created_at: i64,
}
