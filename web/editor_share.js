// The editor's share links: the level file in the link's fragment, after a
// format byte, compressed by the browser's own deflate and written in
// URL-safe base64 (no padding). "#levels=..." opens the levels in the
// editor, "#play=..." plays them at once.
'use strict';

window.VorpelShare = (function () {
  // Raised when the way the link holds the levels changes; an older link
  // then says so instead of opening something else.
  const FORMAT = 1;

  const { encode: toBase64Url, decode: fromBase64Url } = window.VorpelBase64url;

  // The bytes through a (de)compression stream; past `limit` bytes it stops
  // and throws, so that a small link cannot unpack into gigabytes.
  async function pipe(bytes, stream, limit = Infinity) {
    const reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > limit) {
        reader.cancel().catch(() => {});
        throw new RangeError('too large');
      }
      parts.push(value);
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      all.set(part, at);
      at += part.length;
    }
    return all;
  }

  // The fragment's value for a level file's bytes.
  async function encode(fileBytes) {
    const packed = await pipe(fileBytes, new CompressionStream('deflate-raw'));
    const all = new Uint8Array(packed.length + 1);
    all[0] = FORMAT;
    all.set(packed, 1);
    return toBase64Url(all);
  }

  // The level file's bytes of a fragment's value; throws an Error whose
  // message says what is wrong with the link.
  const LARGEST = 16 << 20;
  async function decode(value) {
    let bytes;
    try {
      bytes = fromBase64Url(value);
    } catch (e) {
      throw new Error('the link is broken: it is cut short or changed');
    }
    if (bytes.length < 2) throw new Error('the link is broken: it holds no levels');
    if (bytes[0] !== FORMAT) {
      throw new Error(bytes[0] < FORMAT ? 'the link is from an older editor, whose links this one cannot read'
                                        : 'the link is from a newer editor: reload the page');
    }
    try {
      return await pipe(bytes.subarray(1), new DecompressionStream('deflate-raw'), LARGEST);
    } catch (e) {
      throw new Error(e instanceof RangeError ? 'the link is broken: its levels are too large'
                                              : 'the link is broken: its levels cannot be unpacked');
    }
  }

  // { mode: 'levels' | 'play', value } of a location's fragment, or null.
  function parse(hash) {
    const m = /^#(levels|play)=(.*)$/.exec(hash);
    return m ? { mode: m[1], value: m[2] } : null;
  }

  return { encode, decode, parse, FORMAT };
})();
