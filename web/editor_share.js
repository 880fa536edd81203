// The editor's share links: the level file in the link's fragment, after a
// format byte, compressed by the browser's own deflate and written in
// URL-safe base64 (no padding). "#levels=..." opens the levels in the
// editor, "#play=..." plays them at once.
'use strict';

window.VorpelShare = (function () {
  // Raised when the way the link holds the levels changes; an older link
  // then says so instead of opening something else.
  const FORMAT = 1;

  function toBase64Url(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('it holds characters a share link never has');
    const plain = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4));
    const bytes = new Uint8Array(plain.length);
    for (let i = 0; i < plain.length; ++i) bytes[i] = plain.charCodeAt(i);
    return bytes;
  }

  async function pipe(bytes, stream) {
    const out = new Response(new Blob([bytes]).stream().pipeThrough(stream));
    return new Uint8Array(await out.arrayBuffer());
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
    let file;
    try {
      file = await pipe(bytes.subarray(1), new DecompressionStream('deflate-raw'));
    } catch (e) {
      throw new Error('the link is broken: its levels cannot be unpacked');
    }
    if (file.length > LARGEST) throw new Error('the link is broken: its levels are too large');
    return file;
  }

  // { mode: 'levels' | 'play', value } of a location's fragment, or null.
  function parse(hash) {
    const m = /^#(levels|play)=(.*)$/.exec(hash);
    return m ? { mode: m[1], value: m[2] } : null;
  }

  return { encode, decode, parse, FORMAT };
})();
