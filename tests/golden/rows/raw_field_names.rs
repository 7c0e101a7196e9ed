//@ derive: FromRow
#[zarvo(crate_name = "zarvo_common", rename_all = "PascalCase")]
struct Token {
    r#type: String,
    r#match_id: i32,
}
