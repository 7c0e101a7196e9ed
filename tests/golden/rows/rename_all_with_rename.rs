//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", rename_all = "camelCase")]
struct Account {
    user_id: u64,
    #[zarvo(rename = "e-mail address")]
    email_address: String,
    userId: u64,
}
