/* A stand-in for the derive's core: turns each input record into the output
 * record of the same token, carrying the span id the input numbering gave
 * it (a group takes three ids and keeps its first). */
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
  uint8_t* data;
  size_t len;
} ZarvoBuffer;

enum { IDENT = 1, PUNCT = 2, LITERAL = 3, GROUP = 4, END = 5 };

static void put_u32(uint8_t* out, size_t* n, uint32_t v) {
  memcpy(out + *n, &v, 4);
  *n += 4;
}

ZarvoBuffer zarvo_derive_expand(uint32_t derive, const uint8_t* in, size_t len) {
  (void)derive;
  /* Every record grows by at most its four bytes of span id. */
  uint8_t* out = malloc(len * 5 + 1);
  size_t n = 0;
  size_t pos = 0;
  uint32_t next = 0;
  while (out && pos < len) {
    uint8_t tag = in[pos++];
    out[n++] = tag;
    if (tag == IDENT || tag == LITERAL) {
      uint32_t size;
      memcpy(&size, in + pos, 4);
      put_u32(out, &n, next++);
      memcpy(out + n, in + pos, 4 + size);
      n += 4 + size;
      pos += 4 + size;
    } else if (tag == PUNCT) {
      put_u32(out, &n, next++);
      out[n++] = in[pos++];
      out[n++] = in[pos++];
    } else if (tag == GROUP) {
      put_u32(out, &n, next);
      next += 3;
      out[n++] = in[pos++];
    }
  }
  ZarvoBuffer buffer = {out, n};
  return buffer;
}

void zarvo_derive_free(ZarvoBuffer buffer) { free(buffer.data); }
