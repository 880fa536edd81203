// The level editor: a file of levels drawn cell by cell, checked by the
// game's own rules after every change, test-played in the game itself and
// shared by a link. Everything the game decides (the drawing, the rules,
// the reach test, reading and writing the level file and the source, the
// wall joins) is the game's code in vorpel.wasm (web/editor/editor_exports.cpp);
// this script holds the work, the tools and the page.
'use strict';

(function () {
  const ROWS = 30, COLS = 34, FIRST = 1, LAST = 32, CELL = 16, CELLS = ROWS * COLS;
  const FLOOR = 0, HOME = 2, HOME_WITH_ITEM = -8;
  const DOOR_RIGHT = [-5, 98], DOOR_LEFT = [99, -6];  // the pairs at rest, left cell first
  const FIRST_STYLED = 11, LAST_STYLED = 55;
  const MAX_TITLE = 28, TITLE_IN_WINDOW = 20;
  const UNDO_STEPS = 2000;
  const STORE = 'vorpel-editor-work';
  const PLAY_FILE = 'test-play.txt';  // in the game folder, where a typed name is looked for first
  const PLAYER_FOLDER = '/home/web_user/.local/share/vorpel';
  const isStart = (c) => c >= -4 && c <= -1;
  const isHome = (c) => c === HOME || c === HOME_WITH_ITEM;
  const isStyledWall = (c) => c >= FIRST_STYLED && c <= LAST_STYLED;
  const isDoor = (c) => c === -5 || c === 98 || c === 99 || c === -6;
  const wrap = (col) => (col > LAST ? col - 32 : col < FIRST ? col + 32 : col);
  const at = (col, row) => row * COLS + col;

  const $ = (id) => document.getElementById(id);
  const mapCanvas = $('map'), introCanvas = $('intro'), screen = $('screen');
  let M = null;          // the game's module, once loaded
  let legend = [];       // [{symbol, code, meaning}]
  let doc = null;        // { name, levels: [level], current }
  let undo = [], redo = [];
  let kind = null;       // the palette entry in hand
  let tool = 'pencil';
  let playing = false;
  let pickingStart = false;  // the next click on the map starts test-play there
  let problems = [], refusals = [], fileRefusals = [];
  // Read by the tests and the measurements: the timings, and the level in
  // hand as the page holds it.
  window.vorpelEditor = { timings: {}, level: () => doc && copyLevel(doc.levels[doc.current]) };

  function news(text) {
    $('news').textContent = text;
    $('news').classList.toggle('shown', text !== '');
  }

  // ---- the levels

  function emptyLevel() {
    const cells = new Array(CELLS).fill(FIRST_STYLED);
    const level = { title: 'NEW LEVEL', subtitle: '', lives: 0, chasers: 0, roamers: 0, power: 182, style: 0, cells };
    joinWalls(level.cells, null, 0);
    return level;
  }
  const copyLevel = (l) => Object.assign({}, l, { cells: l.cells.slice() });
  const copyLevels = (levels) => levels.map(copyLevel);

  // The words the game's side reads the levels from (editor_levels.h).
  function levelWords(levels) {
    let size = 1;
    for (const l of levels) size += 4 + CELLS + 2 + l.title.length + l.subtitle.length;
    const words = new Int32Array(size);
    let i = 0;
    words[i++] = levels.length;
    for (const l of levels) {
      for (const v of [l.lives, l.chasers, l.roamers, l.power]) words[i++] = v;
      words.set(l.cells, i);
      i += CELLS;
      for (const t of [l.title, l.subtitle]) {
        words[i++] = t.length;
        for (let k = 0; k < t.length; ++k) words[i++] = Math.min(t.charCodeAt(k), 255);
      }
    }
    return words;
  }

  function withWords(levels, call) {
    const words = levelWords(levels);
    const p = M._malloc(words.length * 4);
    M.HEAP32.set(words, p >> 2);
    try {
      return call(p, words.length);
    } finally {
      M._free(p);
    }
  }
  const answerBytes = (p) => M.HEAPU8.slice(p, p + M._vorpel_editor_result_size());
  const answerText = (p) => latin1(answerBytes(p));
  const answerJson = (p) => JSON.parse(answerText(p));
  function latin1(bytes) {
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return s;
  }

  const fileBytes = (levels) => withWords(levels, (p, n) => answerBytes(M._vorpel_editor_file(p, n)));
  const checkLevel = (levels, index, number) =>
    withWords(levels, (p, n) => answerJson(M._vorpel_editor_check(p, n, index, number)));

  function openBytes(bytes, name) {
    const data = M._malloc(bytes.length + 1);
    const nameBytes = new TextEncoder().encode(name + '\0');
    const namePointer = M._malloc(nameBytes.length);
    M.HEAPU8.set(bytes, data);
    M.HEAPU8.set(nameBytes, namePointer);
    try {
      const answer = answerJson(M._vorpel_editor_open(data, bytes.length, namePointer));
      if (answer.error) return answer;
      for (const l of answer.levels) l.style = wallStyle(l.cells);
      return answer;
    } finally {
      M._free(data);
      M._free(namePointer);
    }
  }

  function withCells(cells, call) {
    const p = M._malloc(CELLS * 4);
    M.HEAP32.set(cells, p >> 2);
    try {
      return call(p);
    } finally {
      M._free(p);
    }
  }
  const wallStyle = (cells) => withCells(cells, (p) => M._vorpel_editor_wall_style(p));

  // The game's wall joins for the marked cells (all styled walls when no
  // mask), and the seam copies.
  function joinWalls(cells, mask, style) {
    if (!M) return;
    const m = M._malloc(CELLS);
    M.HEAPU8.fill(0, m, m + CELLS);
    for (let i = 0; i < CELLS; ++i) if (mask ? mask.has(i) : isStyledWall(cells[i])) M.HEAPU8[m + i] = 1;
    withCells(cells, (p) => {
      M._vorpel_editor_join_walls(p, m, style);
      const out = M.HEAP32.subarray(p >> 2, (p >> 2) + CELLS);
      for (let i = 0; i < CELLS; ++i) cells[i] = out[i];
    });
    M._free(m);
  }

  // ---- changes and their undoing: an entry is a list of changes
  //   { t: 'cell', l, i, b, a }   { t: 'value', l, k, b, a }   { t: 'doc', b, a }

  const level = () => doc.levels[doc.current];

  function applyChange(c, forward) {
    const v = forward ? c.a : c.b;
    if (c.t === 'cell') {
      doc.levels[c.l].cells[c.i] = v;
      doc.current = c.l;
    } else if (c.t === 'value') {
      doc.levels[c.l][c.k] = v;
      doc.current = c.l;
    } else {
      doc.levels = copyLevels(v.levels);
      doc.current = v.current;
      doc.name = v.name;
    }
  }

  function record(entry, merge = false) {
    if (!entry.length) return;
    if (merge && undo.length) undo[undo.length - 1].push(...entry);
    else undo.push(entry);
    if (undo.length > UNDO_STEPS) undo.shift();
    redo = [];
    changed();
  }

  function step(from, to, forward) {
    const entry = from.pop();
    if (!entry) return;
    const list = forward ? entry : entry.slice().reverse();
    for (const c of list) applyChange(c, forward);
    to.push(entry);
    changed();
  }
  const undoStep = () => step(undo, redo, false);
  const redoStep = () => step(redo, undo, true);

  function replaceDoc(next, what) {
    const snap = (d) => ({ levels: copyLevels(d.levels), current: d.current, name: d.name });
    const change = { t: 'doc', b: snap(doc), a: snap(next) };
    applyChange(change, true);
    record([change]);
    if (what) news(what);
  }

  function setValue(key, value, typing) {
    const l = level();
    if (l[key] === value) return;
    const last = undo[undo.length - 1];
    const c = last && last.length === 1 && last[0];
    if (typing && c && c.t === 'value' && c.k === key && c.l === doc.current && Date.now() - c.when < 1500) {
      c.a = value;
      c.when = Date.now();
      l[key] = value;
      redo = [];
      changed();
      return;
    }
    const change = { t: 'value', l: doc.current, k: key, b: l[key], a: value, when: Date.now() };
    l[key] = value;
    record([change]);
  }

  // Places `what` (a palette entry) on the cells, keeping the level whole:
  // a door is a pair, a door cut in half loses its other half, a second start
  // or home moves it, the walls around join anew and the seam copies follow.
  function place(cellsAt, what) {
    const l = level();
    const cells = l.cells.slice();
    const touched = new Set();
    const halves = [];
    const put = (col, row, c) => {
      const i = at(wrap(col), row);
      if (isDoor(cells[i]) && !isDoor(c)) halves.push(i);
      if (isDoor(cells[i]) && isDoor(c)) halves.push(i);
      cells[i] = c;
      touched.add(i);
    };
    for (const [col, row] of cellsAt) {
      if (row < 0 || row >= ROWS) continue;
      if (what.symbol === ')' || what.symbol === '(') {
        const pair = what.symbol === ')' ? DOOR_RIGHT : DOOR_LEFT;
        put(col, row, pair[0]);
        put(col + 1, row, pair[1]);
      } else {
        put(col, row, what.code);
      }
    }
    // A half door left behind becomes floor.
    for (const i of halves) {
      const row = Math.floor(i / COLS), col = i % COLS;
      for (const other of [at(wrap(col - 1), row), at(wrap(col + 1), row)])
        if (!touched.has(other) && isDoor(cells[other]) && !pairedAt(cells, other)) {
          cells[other] = FLOOR;
          touched.add(other);
        }
    }
    // One start and one home: the new one moves it.
    for (const [test] of [[isStart], [isHome]]) {
      if (!test(what.code) || what.symbol === ')' || what.symbol === '(') continue;
      for (let row = 0; row < ROWS; ++row)
        for (let col = FIRST; col <= LAST; ++col) {
          const i = at(col, row);
          if (!touched.has(i) && test(cells[i])) {
            cells[i] = FLOOR;
            touched.add(i);
          }
        }
    }
    const mask = new Set();
    for (const i of touched) {
      const row = Math.floor(i / COLS), col = i % COLS;
      mask.add(i);
      for (const [dc, dr] of [[-1, 0], [1, 0], [0, -1], [0, 1]]) {
        const r = row + dr;
        if (r >= 0 && r < ROWS) mask.add(at(wrap(col + dc), r));
      }
    }
    joinWalls(cells, mask, l.style);
    const entry = [];
    for (let i = 0; i < CELLS; ++i)
      if (cells[i] !== l.cells[i]) {
        entry.push({ t: 'cell', l: doc.current, i, b: l.cells[i], a: cells[i] });
        l.cells[i] = cells[i];
      }
    return entry;
  }

  // Whether the door half at i has its other half beside it.
  function pairedAt(cells, i) {
    const row = Math.floor(i / COLS), col = i % COLS, c = cells[i];
    const left = cells[at(wrap(col - 1), row)], right = cells[at(wrap(col + 1), row)];
    if (c === DOOR_RIGHT[0]) return right === DOOR_RIGHT[1];
    if (c === DOOR_RIGHT[1]) return left === DOOR_RIGHT[0];
    if (c === DOOR_LEFT[0]) return right === DOOR_LEFT[1];
    return left === DOOR_LEFT[0];
  }

  // The palette entry a cell shows.
  function kindOf(c) {
    if (isStyledWall(c)) return legend.find((e) => e.symbol === '#');
    if (c === DOOR_RIGHT[0] || c === DOOR_RIGHT[1]) return legend.find((e) => e.symbol === ')');
    if (c === DOOR_LEFT[0] || c === DOOR_LEFT[1]) return legend.find((e) => e.symbol === '(');
    return legend.find((e) => e.code === c && e.symbol !== '#');
  }

  function setStyle(style) {
    const l = level();
    if (l.style === style) return;
    const cells = l.cells.slice();
    joinWalls(cells, null, style);
    const entry = [{ t: 'value', l: doc.current, k: 'style', b: l.style, a: style }];
    l.style = style;
    for (let i = 0; i < CELLS; ++i)
      if (cells[i] !== l.cells[i]) {
        entry.push({ t: 'cell', l: doc.current, i, b: l.cells[i], a: cells[i] });
        l.cells[i] = cells[i];
      }
    record(entry);
  }

  // ---- after every change: the check, the pictures, the link, the store

  let linkTimer = 0, storeTimer = 0;
  function changed() {
    const t0 = performance.now();
    check();
    const t1 = performance.now();
    drawMap();
    const timings = window.vorpelEditor.timings;
    timings.check = t1 - t0;
    timings.draw = performance.now() - t1;
    showValues();
    showLevels();
    drawIntro();
    clearTimeout(storeTimer);
    storeTimer = setTimeout(store, 100);
    clearTimeout(linkTimer);
    linkTimer = setTimeout(updateLink, 250);
  }

  function check() {
    problems = checkLevel(doc.levels, doc.current, doc.current + 1);
    // Test-play begins a game on the level alone: as level 1.
    refusals = checkLevel([level()], 0, 1).filter((p) => p.brief);
    fileRefusals = [];
    for (let i = 0; i < doc.levels.length; ++i)
      for (const p of checkLevel(doc.levels, i, i + 1)) if (p.brief) fileRefusals.push(p);
    const list = $('level-problems');
    list.textContent = '';
    for (const p of problems) {
      const li = document.createElement('li');
      li.textContent = p.line;
      if (p.brief) {
        const b = document.createElement('b');
        b.textContent = ' ' + p.brief;
        li.appendChild(b);
      }
      li.className = p.brief ? 'refused' : 'played';
      li.title = p.brief ? 'The game refuses the level for this: ' + p.brief
                         : 'The game plays the level as it stands';
      if (p.row >= 0) {
        li.dataset.row = p.row;
        li.dataset.column = p.column;
      }
      list.appendChild(li);
    }
    const note = $('play-note');
    if (refusals.length) {
      note.textContent = 'Test-play is off: the game refuses this level (' +
                         [...new Set(refusals.map((p) => p.brief))].join(', ') + ').';
    } else if (!problems.length) {
      note.textContent = 'No problems: the game plays this level.';
    } else {
      note.textContent = 'The game plays this level as it stands.';
    }
    note.className = refusals.length ? 'refused' : 'played';
    $('level-play').disabled = refusals.length > 0 || playing;
    $('level-play').title = refusals.length ? note.textContent : 'Test-play this level in the game (P); F8 or Esc comes back';
  }

  async function updateLink() {
    const link = $('level-share');
    if (fileRefusals.length) {
      link.removeAttribute('href');
      link.setAttribute('aria-disabled', 'true');
      link.title = 'No link while the game refuses level ' + fileRefusals[0].level + ' (' + fileRefusals[0].brief + ')';
      return;
    }
    const value = await VorpelShare.encode(fileBytes(doc.levels));
    link.href = location.origin + location.pathname + '#levels=' + value;
    link.removeAttribute('aria-disabled');
    link.title = 'A link that opens these levels in the editor (' + link.href.length + ' characters)';
  }

  function store() {
    const work = { v: 1, doc, undo: undo.slice(-UNDO_STEPS), redo };
    let text = JSON.stringify(work);
    // The browser keeps a few megabytes for the page: the oldest steps go
    // first.
    while (text.length > 4000000 && work.undo.length > 10) {
      work.undo = work.undo.slice(Math.floor(work.undo.length / 4));
      text = JSON.stringify(work);
    }
    try {
      localStorage.setItem(STORE, text);
    } catch (e) {
      news('The browser keeps no more of the work: save the level file.');
    }
  }

  function restore() {
    try {
      const work = JSON.parse(localStorage.getItem(STORE) || 'null');
      if (!work || work.v !== 1 || !work.doc || !Array.isArray(work.doc.levels) || !work.doc.levels.length) return false;
      for (const l of work.doc.levels) if (!Array.isArray(l.cells) || l.cells.length !== CELLS) return false;
      doc = work.doc;
      undo = work.undo || [];
      redo = work.redo || [];
      return true;
    } catch (e) {
      return false;
    }
  }

  // ---- the pictures

  let rgba = 0, cellsPointer = 0;
  const offscreen = document.createElement('canvas');
  offscreen.width = COLS * CELL;
  offscreen.height = ROWS * CELL;
  let zoom = 1;
  let hover = null, preview = [];

  function drawCodes(codes, cols, rows, canvas) {
    const w = cols * CELL, h = rows * CELL;
    const p = M._malloc(codes.length * 4), out = M._malloc(w * h * 4);
    M.HEAP32.set(codes, p >> 2);
    const ok = M._vorpel_editor_draw(p, cols, rows, out);
    if (ok) canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.slice(out, out + w * h * 4).buffer), w, h), 0, 0);
    M._free(p);
    M._free(out);
  }

  function layout() {
    const board = $('board');
    const w = board.clientWidth - 4, h = board.clientHeight - 28;
    const fit = Math.min(w / (COLS * CELL), h / (ROWS * CELL));
    zoom = Math.max(1, Math.floor(fit));
    mapCanvas.width = COLS * CELL * zoom;
    mapCanvas.height = ROWS * CELL * zoom;
    // Below one pixel of the game a pixel, the picture is shrunk to fit.
    const scale = fit < 1 ? fit : 1;
    mapCanvas.style.width = mapCanvas.width * scale + 'px';
    mapCanvas.style.height = mapCanvas.height * scale + 'px';
    if (doc) drawMap();
  }

  const PALETTE_TOP = 6;
  const LETTERS = { '-4': 'R', '-3': 'D', '-2': 'U', '-1': 'L', 2: 'H', '-8': 'h' };

  function drawMap() {
    if (!rgba) {
      rgba = M._malloc(COLS * CELL * ROWS * CELL * 4);
      cellsPointer = M._malloc(CELLS * 4);
    }
    const cells = level().cells;
    M.HEAP32.set(cells, cellsPointer >> 2);
    M._vorpel_editor_draw(cellsPointer, COLS, ROWS, rgba);
    const w = COLS * CELL, h = ROWS * CELL;
    offscreen.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.slice(rgba, rgba + w * h * 4).buffer), w, h), 0, 0);
    const g = mapCanvas.getContext('2d');
    const z = CELL * zoom;
    g.imageSmoothingEnabled = false;
    g.drawImage(offscreen, 0, 0, mapCanvas.width, mapCanvas.height);
    // The rows nobody may stand on, the copy columns and the seam.
    g.fillStyle = 'rgba(0, 0, 40, 0.35)';
    g.fillRect(0, 0, mapCanvas.width, 5 * z);
    g.fillRect(0, 25 * z, mapCanvas.width, 5 * z);
    g.fillStyle = 'rgba(0, 0, 0, 0.55)';
    g.fillRect(0, 0, z, mapCanvas.height);
    g.fillRect(33 * z, 0, z, mapCanvas.height);
    g.strokeStyle = '#ff0';
    g.lineWidth = Math.max(1, zoom);
    g.setLineDash([4 * zoom, 4 * zoom]);
    for (const x of [z, 33 * z]) {
      g.beginPath();
      g.moveTo(x, 0);
      g.lineTo(x, mapCanvas.height);
      g.stroke();
    }
    g.setLineDash([]);
    // What the game draws as floor: the starts and the home.
    g.font = `bold ${Math.round(11 * zoom)}px sans-serif`;
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    for (let row = 0; row < ROWS; ++row)
      for (let col = 0; col < COLS; ++col) {
        const letter = LETTERS[cells[at(col, row)]];
        if (!letter) continue;
        g.fillStyle = isStart(cells[at(col, row)]) ? '#5f5' : '#f5f';
        g.fillText(letter, (col + 0.5) * z, (row + 0.5) * z);
      }
    // The problems, each on its cell.
    g.lineWidth = Math.max(2, zoom * 2);
    for (const p of problems) {
      if (p.row < 0 || p.column < 0) continue;
      g.strokeStyle = p.brief ? '#f33' : '#fa0';
      g.strokeRect(p.column * z + 1, p.row * z + 1, z - 2, z - 2);
    }
    g.lineWidth = Math.max(1, zoom);
    g.strokeStyle = '#fff';
    for (const [col, row] of preview) g.strokeRect(col * z + 0.5, row * z + 0.5, z - 1, z - 1);
    if (hover) {
      g.strokeStyle = '#0ff';
      g.strokeRect(hover[0] * z + 0.5, hover[1] * z + 0.5, z - 1, z - 1);
    }
  }

  function drawIntro() {
    const p = M._malloc(320 * 200 * 4);
    const ok = withWords([level()], (w, n) => M._vorpel_editor_intro(w, n, 0, p));
    if (ok) introCanvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(M.HEAPU8.slice(p, p + 320 * 200 * 4).buffer), 320, 200), 0, 0);
    M._free(p);
  }

  // ---- the values, the list of levels, the palette and the tools

  function showValues() {
    const l = level();
    const fields = { 'v-title': l.title, 'v-subtitle': l.subtitle, 'v-lives': l.lives, 'v-chasers': l.chasers,
                     'v-roamers': l.roamers, 'v-power': l.power, 'v-style': l.style };
    for (const [id, v] of Object.entries(fields)) if (document.activeElement !== $(id)) $(id).value = v;
    for (const [key, id] of [['title', 'title-room'], ['subtitle', 'subtitle-room']]) {
      const n = l[key].length;
      $(id).textContent = n > MAX_TITLE ? `${n - MAX_TITLE} too many: the intro takes ${MAX_TITLE}`
                        : `${MAX_TITLE - n} of ${MAX_TITLE} left` +
                          (n > TITLE_IN_WINDOW ? `, ${n - TITLE_IN_WINDOW} outside the play window` : '');
      $(id).classList.toggle('over', n > MAX_TITLE);
    }
    $('file-name').textContent = doc.name;
    $('undo').disabled = !undo.length;
    $('redo').disabled = !redo.length;
  }

  function showLevels() {
    const list = $('level-list');
    list.textContent = '';
    doc.levels.forEach((l, i) => {
      const li = document.createElement('li');
      li.textContent = l.title || '(no title)';
      li.tabIndex = 0;
      if (i === doc.current) li.className = 'current';
      const refused = fileRefusals.some((p) => p.level === i + 1);
      if (refused) li.classList.add('refused');
      li.addEventListener('click', () => choose(i));
      list.appendChild(li);
    });
    $('level-up').disabled = doc.current === 0;
    $('level-down').disabled = doc.current === doc.levels.length - 1;
    $('level-delete').disabled = doc.levels.length === 1;
  }

  function choose(i) {
    if (i === doc.current || i < 0 || i >= doc.levels.length) return;
    doc.current = i;
    changed();
  }

  function editLevels(edit) {
    const next = { levels: copyLevels(doc.levels), current: doc.current, name: doc.name };
    edit(next);
    replaceDoc(next);
  }

  const TOOLS = [
    { id: 'pencil', name: 'Pencil', key: 'B' },
    { id: 'line', name: 'Line', key: 'L' },
    { id: 'rect', name: 'Rectangle (Shift: filled)', key: 'R' },
    { id: 'fill', name: 'Fill an area', key: 'F' },
    { id: 'eraser', name: 'Eraser: floor', key: 'E' },
    { id: 'pick', name: 'Pick a cell\'s kind', key: 'K' },
  ];

  function buildTools() {
    const box = $('tool-list');
    for (const t of TOOLS) {
      const b = document.createElement('button');
      b.type = 'button';
      b.id = 'tool-' + t.id;
      b.textContent = t.name.replace(/ \(.*\)|:.*/, '');
      b.title = `${t.name} (${t.key})`;
      b.addEventListener('click', () => setTool(t.id));
      box.appendChild(b);
    }
  }
  function setTool(id) {
    tool = id;
    for (const t of TOOLS) $('tool-' + t.id).classList.toggle('on', t.id === id);
  }

  function buildPalette() {
    const box = $('palette');
    legend.forEach((e, n) => {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = 'kind';
      b.dataset.symbol = e.symbol;
      const wide = e.symbol === ')' || e.symbol === '(';
      // Drawn on two rows, so that a door's top lands on the row above; the
      // palette shows the lower row and a little of the upper.
      const codes = wide ? [0, 0, ...(e.symbol === ')' ? DOOR_RIGHT : DOOR_LEFT)] : [0, paletteCode(e)];
      const full = document.createElement('canvas');
      full.width = (wide ? 2 : 1) * CELL;
      full.height = 2 * CELL;
      drawCodes(codes, wide ? 2 : 1, 2, full);
      const c = document.createElement('canvas');
      c.width = full.width;
      c.height = CELL + PALETTE_TOP;
      const g = c.getContext('2d');
      g.drawImage(full, 0, PALETTE_TOP - CELL);
      const letter = LETTERS[e.code];
      if (letter && e.symbol !== '#') {
        g.font = 'bold 11px sans-serif';
        g.textAlign = 'center';
        g.textBaseline = 'middle';
        g.fillStyle = isStart(e.code) ? '#5f5' : '#f5f';
        g.fillText(letter, CELL / 2, PALETTE_TOP + CELL / 2);
      }
      b.appendChild(c);
      const key = n < 9 ? String(n + 1) : '';
      b.title = `${e.symbol}  ${e.meaning}` + (key ? ` (${key})` : '');
      b.addEventListener('click', () => setKind(e));
      box.appendChild(b);
    });
  }
  function paletteCode(e) {
    if (e.symbol !== '#') return e.code;
    const cells = new Array(CELLS).fill(FLOOR);
    cells[at(16, 10)] = FIRST_STYLED;
    joinWalls(cells, new Set([at(16, 10)]), doc ? level().style : 0);
    return cells[at(16, 10)];
  }
  function setKind(e) {
    kind = e;
    for (const b of document.querySelectorAll('#palette .kind')) b.classList.toggle('on', b.dataset.symbol === e.symbol);
    $('palette-name').textContent = `${e.symbol}  ${e.meaning}`;
    if (tool === 'eraser' || tool === 'pick') setTool('pencil');
  }

  // ---- drawing on the map

  function cellAt(event) {
    const r = mapCanvas.getBoundingClientRect();
    const col = Math.floor((event.clientX - r.left) / r.width * COLS);
    const row = Math.floor((event.clientY - r.top) / r.height * ROWS);
    return col >= 0 && col < COLS && row >= 0 && row < ROWS ? [col, row] : null;
  }

  function lineCells(a, b) {
    const out = [];
    let [x0, y0] = a;
    const [x1, y1] = b;
    const dx = Math.abs(x1 - x0), dy = -Math.abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    let err = dx + dy;
    for (;;) {
      out.push([x0, y0]);
      if (x0 === x1 && y0 === y1) return out;
      const e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
  }
  function rectCells(a, b, filled) {
    const out = [];
    const [c0, c1] = [Math.min(a[0], b[0]), Math.max(a[0], b[0])], [r0, r1] = [Math.min(a[1], b[1]), Math.max(a[1], b[1])];
    for (let r = r0; r <= r1; ++r)
      for (let c = c0; c <= c1; ++c) if (filled || r === r0 || r === r1 || c === c0 || c === c1) out.push([c, r]);
    return out;
  }
  // The area of one kind around a cell, across the seam.
  function areaCells(start) {
    const cells = level().cells;
    const first = [wrap(start[0]), start[1]];
    const same = kindOf(cells[at(...first)]);
    const seen = new Set([at(...first)]), out = [], todo = [first];
    while (todo.length) {
      const [col, row] = todo.pop();
      out.push([col, row]);
      for (const [dc, dr] of [[-1, 0], [1, 0], [0, -1], [0, 1]]) {
        const c = wrap(col + dc), r = row + dr;
        if (r < 0 || r >= ROWS || seen.has(at(c, r)) || kindOf(cells[at(c, r)]) !== same) continue;
        seen.add(at(c, r));
        todo.push([c, r]);
      }
    }
    return out;
  }

  const single = (e) => e && (e.symbol === ')' || e.symbol === '(' || isStart(e.code) || isHome(e.code));
  const floorKind = () => legend.find((e) => e.symbol === '_');

  let stroke = null;  // { entry, anchor, last }
  function pointerDown(event) {
    if (!doc || playing || event.button > 0) return;
    const cell = cellAt(event);
    if (!cell) return;
    event.preventDefault();
    mapCanvas.setPointerCapture(event.pointerId);
    const what = tool === 'eraser' ? floorKind() : kind;
    if (pickingStart) {
      pickingStart = false;
      mapCanvas.classList.remove('picking');
      const c = level().cells[at(wrap(cell[0]), cell[1])];
      if (c > 8 || isDoor(c)) news('Pick a cell the player can stand on: not a wall, a gate or a door.');
      else testPlay(cell);
      return;
    }
    if (tool === 'pick') {
      const e = kindOf(level().cells[at(wrap(cell[0]), cell[1])]);
      if (e) setKind(e);
      return;
    }
    if (tool === 'fill' && !single(what)) {
      record(place(areaCells(cell), what));
      return;
    }
    if (single(what)) {
      record(place([cell], what));
      return;
    }
    stroke = { anchor: cell, last: cell, what, pushed: false };
    if (tool === 'pencil' || tool === 'eraser') strokeRecord(place([cell], what));
    drawMap();
  }

  // A stroke of the pencil is one step of undo.
  function strokeRecord(entry) {
    if (!entry.length) return;
    record(entry, stroke.pushed);
    stroke.pushed = true;
  }

  function pointerMove(event) {
    const cell = cellAt(event);
    hover = cell;
    if (stroke && cell) {
      if (tool === 'pencil' || tool === 'eraser') {
        if (cell[0] !== stroke.last[0] || cell[1] !== stroke.last[1]) {
          strokeRecord(place(lineCells(stroke.last, cell).slice(1), stroke.what));
          stroke.last = cell;
        }
      } else if (tool === 'line') {
        preview = lineCells(stroke.anchor, cell);
      } else if (tool === 'rect') {
        preview = rectCells(stroke.anchor, cell, event.shiftKey);
      }
    }
    drawMap();
    showCell(cell);
  }

  function pointerUp(event) {
    if (!stroke) return;
    const cell = cellAt(event) || stroke.last;
    if (tool === 'line') record(place(lineCells(stroke.anchor, cell), stroke.what));
    if (tool === 'rect') record(place(rectCells(stroke.anchor, cell, event.shiftKey), stroke.what));
    stroke = null;
    preview = [];
    drawMap();
  }

  function showCell(cell) {
    if (!cell) {
      $('cell-info').textContent = '';
      return;
    }
    const [col, row] = cell;
    const c = level().cells[at(col, row)];
    const e = kindOf(c);
    const copy = col === 0 || col === 33 ? ` (the copy of column ${wrap(col)})` : '';
    $('cell-info').textContent = `row ${row} column ${col}${copy}: ${e ? e.meaning : 'code ' + c}`;
  }

  // ---- files

  function download(bytes, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  async function openFile(file) {
    if (file.size > 16 << 20) {
      news(file.name + ' is too large for a level file.');
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    const opened = openBytes(bytes, file.name);
    if (opened.error) {
      news(file.name + ' cannot be opened: ' + opened.error.split('\n').slice(0, 3).join('; '));
      return;
    }
    replaceDoc({ levels: opened.levels, current: 0, name: file.name },
               `${file.name}: ${opened.levels.length} level${opened.levels.length === 1 ? '' : 's'} opened`);
  }

  function saveSource() {
    const answer = withWords(doc.levels, (p, n) => answerJson(M._vorpel_editor_source(p, n, doc.current)));
    if (answer.error) {
      news('This level has no source: ' + answer.error);
      return;
    }
    const slug = level().title.toLowerCase().replace(/[^a-z0-9]+/g, '_').replace(/^_|_$/g, '') || 'level';
    download(answer.source, String(doc.current + 1).padStart(2, '0') + '_' + slug + '.txt');
  }

  function syncfs(populate) {
    return new Promise((resolve, reject) => M.FS.syncfs(populate, (e) => (e ? reject(e) : resolve())));
  }
  // The level file into the player's folder, which the game page keeps in
  // the browser (web_storage.js): the game finds a typed name there.
  async function installInGame() {
    const name = doc.name;
    if (!/^[ -~]{1,40}$/.test(name) || name.includes('/') || name === '.' || name === '..') {
      news(`"${name}" cannot be typed at the game's FILE NAME: (at most 40 plain characters): open or rename the file first.`);
      return;
    }
    try {
      const FS = M.FS;
      FS.mkdirTree(PLAYER_FOLDER);
      if (!FS.isMountpoint(FS.lookupPath(PLAYER_FOLDER).node)) {
        FS.mount(FS.filesystems.IDBFS, {}, PLAYER_FOLDER);
        await syncfs(true);
      }
      FS.writeFile(PLAYER_FOLDER + '/' + name, fileBytes(doc.levels));
      await syncfs(false);
      news(`${name} is in the game's folder: in the game (reload it if it is open) choose 2 and type ${name}.`);
      window.vorpelEditor.installed = name;
    } catch (e) {
      news('The browser keeps no files for the game: save the level file and drop it on the game instead.');
    }
  }

  // ---- test-play: the game's own main, on the overlay's canvas

  // The level as test-play from a cell plays it: its start moved there,
  // facing the way the level's start faces.
  function startingAt(cell) {
    const l = copyLevel(level());
    const facing = l.cells.find(isStart) ?? -4;
    for (let i = 0; i < CELLS; ++i) if (isStart(l.cells[i])) l.cells[i] = FLOOR;
    l.cells[at(wrap(cell[0]), cell[1])] = facing;
    joinWalls(l.cells, new Set(), l.style);  // the seam copies
    return l;
  }

  function testPlay(from = null) {
    if (!M || playing) return;
    const played = from ? startingAt(from) : level();
    const refused = from ? checkLevel([played], 0, 1).filter((p) => p.brief) : refusals;
    if (refused.length) {
      news('The game would refuse the level' + (from ? ' started there' : '') + ': ' + refused[0].line);
      return;
    }
    clearTimeout(storeTimer);
    store();
    M.FS.mkdirTree('/play');
    M.FS.writeFile('/play/' + PLAY_FILE, fileBytes([played]));
    playing = true;
    window.vorpelEditor.playStarted = performance.now();
    window.vorpelEditor.firstPicture = 0;
    document.body.classList.add('playing');
    $('play').hidden = false;
    screen.focus();
    check();
    M.callMain(['--play', PLAY_FILE]);
  }

  function playEnded() {
    playing = false;
    document.body.classList.remove('playing');
    $('play').hidden = true;
    mapCanvas.focus();
    changed();
  }

  // ---- keys

  function keyDown(event) {
    if (playing) {
      // Esc leaves test-play as F8 does: the game is handed an F8.
      if (event.key === 'Escape') {
        event.preventDefault();
        event.stopImmediatePropagation();
        window.dispatchEvent(new KeyboardEvent('keydown', { key: 'F8' }));
      }
      return;
    }
    if (!doc) return;
    const typing = /^(INPUT|SELECT|TEXTAREA)$/.test(document.activeElement.tagName);
    const ctrl = event.ctrlKey || event.metaKey;
    const k = event.key.toLowerCase();
    if (ctrl && k === 'z' && !typing) {
      event.preventDefault();
      event.shiftKey ? redoStep() : undoStep();
    } else if (ctrl && k === 'y' && !typing) {
      event.preventDefault();
      redoStep();
    } else if (ctrl && k === 's') {
      event.preventDefault();
      event.shiftKey ? saveSource() : $('level-save').click();
    } else if (ctrl && k === 'o') {
      event.preventDefault();
      $('level-open').click();
    } else if (!ctrl && !event.altKey && !typing) {
      const t = TOOLS.find((x) => x.key.toLowerCase() === k);
      if (t) setTool(t.id);
      else if (k === 'p' && event.shiftKey) $('level-play-from').click();
      else if (k === 'p') testPlay();
      else if (/^[1-9]$/.test(k) && legend[Number(k) - 1]) setKind(legend[Number(k) - 1]);
      else if (k === 'pageup') choose(doc.current - 1);
      else if (k === 'pagedown') choose(doc.current + 1);
    }
  }

  // ---- the page

  function wire() {
    mapCanvas.addEventListener('pointerdown', pointerDown);
    mapCanvas.addEventListener('pointermove', pointerMove);
    mapCanvas.addEventListener('pointerup', pointerUp);
    mapCanvas.addEventListener('pointercancel', pointerUp);
    mapCanvas.addEventListener('pointerleave', () => {
      hover = null;
      if (!stroke) drawMap();
    });
    window.addEventListener('keydown', keyDown, true);
    window.addEventListener('resize', layout);
    $('undo').addEventListener('click', undoStep);
    $('redo').addEventListener('click', redoStep);
    $('level-play').addEventListener('click', () => testPlay());
    $('level-play-from').addEventListener('click', () => {
      pickingStart = true;
      mapCanvas.classList.add('picking');
      news('Click the cell to start test-play from.');
    });
    $('level-install').addEventListener('click', installInGame);
    $('level-save').addEventListener('click', () => download(fileBytes(doc.levels), doc.name));
    $('source-save').addEventListener('click', saveSource);
    $('level-new').addEventListener('click', () =>
      replaceDoc({ levels: [emptyLevel()], current: 0, name: 'levels.txt' }, 'A new file of one level (Undo brings the last one back).'));
    $('level-open').addEventListener('change', async () => {
      const f = $('level-open').files[0];
      if (f) await openFile(f);
      $('level-open').value = '';
    });
    $('share-copy').addEventListener('click', async () => {
      const href = $('level-share').getAttribute('href');
      if (!href) return news($('level-share').title);
      try {
        await navigator.clipboard.writeText(href);
        news(`The link is copied (${href.length} characters).`);
      } catch (e) {
        news('Copy the link from the "Share link" button.');
      }
    });
    $('level-share').addEventListener('click', (event) => {
      if (!$('level-share').getAttribute('href')) {
        event.preventDefault();
        news($('level-share').title);
      }
    });
    for (const [id, key] of [['v-title', 'title'], ['v-subtitle', 'subtitle']]) {
      $(id).addEventListener('input', () => {
        const input = $(id), at0 = input.selectionStart;
        input.value = input.value.toUpperCase();
        input.setSelectionRange(at0, at0);
        setValue(key, input.value, true);
      });
    }
    for (const [id, key] of [['v-lives', 'lives'], ['v-chasers', 'chasers'], ['v-roamers', 'roamers'], ['v-power', 'power']]) {
      $(id).addEventListener('input', () => {
        const v = Number($(id).value);
        if (Number.isInteger(v) && v >= -32768 && v <= 32767) setValue(key, v, true);
      });
    }
    $('v-style').addEventListener('change', () => setStyle(Number($('v-style').value)));
    $('level-add').addEventListener('click', () => editLevels((d) => d.levels.splice(++d.current, 0, emptyLevel())));
    $('level-copy').addEventListener('click', () => editLevels((d) => {
      d.levels.splice(d.current + 1, 0, copyLevel(d.levels[d.current]));
      d.current += 1;
    }));
    $('level-delete').addEventListener('click', () => editLevels((d) => {
      if (d.levels.length > 1) d.levels.splice(d.current, 1);
      d.current = Math.min(d.current, d.levels.length - 1);
    }));
    const move = (by) => editLevels((d) => {
      const to = d.current + by;
      if (to < 0 || to >= d.levels.length) return;
      [d.levels[d.current], d.levels[to]] = [d.levels[to], d.levels[d.current]];
      d.current = to;
    });
    $('level-up').addEventListener('click', () => move(-1));
    $('level-down').addEventListener('click', () => move(1));
    $('level-problems').addEventListener('click', (event) => {
      const li = event.target.closest('li');
      if (li && li.dataset.row) {
        hover = [Number(li.dataset.column), Number(li.dataset.row)];
        drawMap();
        showCell(hover);
      }
    });
  }

  // A link in the address: its levels replace the work (Undo brings the
  // work back), or a line says why they cannot.
  async function openLink() {
    const link = VorpelShare.parse(location.hash);
    if (!link) return;
    history.replaceState(null, '', location.pathname + location.search);
    let opened;
    try {
      const bytes = await VorpelShare.decode(link.value);
      opened = openBytes(bytes, 'shared.txt');
      if (opened.error) throw new Error('the link is broken: ' + opened.error.split('\n')[0]);
    } catch (e) {
      news('This link cannot be opened: ' + e.message + '. Your own work is as you left it.');
      window.vorpelEditor.linkError = e.message;
      return;
    }
    replaceDoc({ levels: opened.levels, current: 0, name: 'shared.txt' }, 'The shared levels are open (Undo brings your work back).');
    if (link.mode === 'play') testPlay();
  }

  async function start() {
    legend = answerJson(M._vorpel_editor_legend());
    buildTools();
    if (!restore()) doc = { name: 'levels.txt', levels: [emptyLevel()], current: 0 };
    buildPalette();
    setTool('pencil');
    setKind(legend.find((e) => e.symbol === '#'));
    wire();
    layout();
    changed();
    await openLink();
    window.addEventListener('hashchange', openLink);
    window.addEventListener('pagehide', store);
    document.body.classList.add('ready');
    window.vorpelEditor.ready = true;
  }

  window.Module = {
    noInitialRun: true,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onRuntimeInitialized: () => {
      M = window.Module;
      start().catch((e) => news('The editor could not start: ' + e));
    },
    onPicture: () => {
      if (playing && !window.vorpelEditor.firstPicture) {
        window.vorpelEditor.firstPicture = performance.now();
        window.vorpelEditor.timings.play = window.vorpelEditor.firstPicture - window.vorpelEditor.playStarted;
      }
    },
    onGameEnded: () => playEnded(),
    onAbort: (what) => news('The game has stopped: ' + what + '. Reload the page; the work is kept.'),
  };
})();
