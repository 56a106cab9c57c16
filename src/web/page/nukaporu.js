// The page's whole script: fills the controls from the server's lists, keeps the address
// in step with the controls (seed included, so a link gives the same sheet again), and
// shows the server's message beside the control it names.
'use strict';

const $ = (id) => document.getElementById(id);
const state = { kinds: [], options: null, seed: null, timer: 0, previewUrl: '', reveal: false };
const PAUSE_MS = 400;

function addChoices(holder, name, values, captions) {
  values.forEach((value, i) => {
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = name;
    input.value = value;
    input.dataset.param = name;
    label.append(input, captions[i]);
    holder.append(label);
  });
}

function addOptions(select, values, captions) {
  values.forEach((value, i) => select.add(new Option(captions[i], value)));
}

// The 百ます sign chosen, or empty for a sheet of the kinds.
function grid() {
  return $('grid-drill').value;
}

function gridTitle() {
  const option = $('grid-drill').selectedOptions[0];
  return option ? option.dataset.title || '' : '';
}

function year() {
  return document.querySelector('input[name="year"]:checked').value;
}

function kindOf(row) {
  return state.kinds.find((k) => String(k.year) === year() && String(k.row) === String(row));
}

function fillKinds() {
  const select = $('kind');
  select.replaceChildren();
  state.kinds.filter((k) => String(k.year) === year()).forEach((k) => select.add(new Option(k.label, k.row)));
  select.selectedIndex = -1;
  fillMixKinds();
  showColumnForm();
}

// 混ぜて作る: every other kind of the year, with a box to mix it in and its count.
function fillMixKinds() {
  const holder = $('mix-kinds');
  holder.replaceChildren();
  for (const k of state.kinds.filter((k) => String(k.year) === year())) {
    const line = document.createElement('div');
    line.className = 'mix-kind';
    line.hidden = String(k.row) === $('kind').value;
    const label = document.createElement('label');
    label.className = 'check';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.className = 'mix-box';
    box.value = k.row;
    label.append(box, k.label);
    const count = document.createElement('input');
    count.type = 'number';
    count.min = 0;
    count.className = 'mix-count';
    const counted = document.createElement('label');
    counted.append('数', count);
    count.setAttribute('aria-label', k.label + 'の問題の数');
    line.append(label, counted);
    holder.append(line);
  }
  const main = document.createElement('input');
  main.type = 'number';
  main.min = 0;
  main.id = 'mix-main-count';
  main.setAttribute('aria-label', '選んだ種類の問題の数');
  const mainLine = document.createElement('div');
  mainLine.className = 'mix-kind';
  const mainLabel = document.createElement('label');
  mainLabel.append('上で選んだ種類の数', main);
  mainLine.append(mainLabel);
  holder.prepend(mainLine);
}

// The kinds to mix in, each with its count ('' for the same as the others).
function mixedKinds() {
  return [...document.querySelectorAll('.mix-kind')]
    .filter((line) => !line.hidden && line.querySelector('.mix-box')?.checked)
    .map((line) => ({ row: line.querySelector('.mix-box').value, count: line.querySelector('.mix-count').value }));
}

function showColumnForm() {
  const kind = kindOf($('kind').value);
  const box = $('columns-form');
  box.disabled = !kind || !kind.columnForm;
  // The squares are drawn under the column form only.
  $('squares').disabled = box.disabled || !box.checked;
  $('columns-form-note').textContent = kind && !kind.columnForm
    ? 'この問題には筆算の形がありません。'
    : '筆算の問題だけが、この形になります。';
}

// Every control's value under its parameter's name, leaving out those at their start value.
function parameters() {
  const params = new URLSearchParams();
  params.set('year', year());
  const kind = $('kind').value;
  const mixed = kind === '' ? [] : mixedKinds();
  if (kind !== '') params.set('kind', [kind, ...mixed.map((m) => m.row)].join(','));
  const mainCount = $('mix-main-count') ? $('mix-main-count').value : '';
  if (mixed.length && mainCount !== '' && mixed.every((m) => m.count !== '')) {
    params.set('mix', [kind + ':' + mainCount, ...mixed.map((m) => m.row + ':' + m.count)].join(','));
  }
  for (const el of document.querySelectorAll('#sheet [data-param]')) {
    const name = el.dataset.param;
    if (name === 'year' || name === 'kind') continue;
    if ((name === 'grid-size' || name === 'grid-from-one') && !grid()) continue;
    if (el.type === 'radio') {
      if (el.checked && el.value !== el.dataset.start) params.set(name, el.value);
    } else if (el.type === 'checkbox') {
      if (name === 'shuffle' && !mixed.length) continue; // a single kind has nothing to shuffle
      if (el.checked && !el.disabled) params.set(name, '1');
    } else if (name === 'title') {
      const k = kindOf(kind);
      const usual = grid() ? gridTitle() : k && k.label;
      if (!usual || el.value !== usual) params.set(name, el.value);
    } else if (el.value !== el.dataset.start) {
      params.set(name, el.value);
    }
  }
  const fields = [...document.querySelectorAll('.header-field:checked')].map((el) => el.value);
  if (fields.length) params.set('header', fields.join(','));
  if (state.seed) params.set('seed', state.seed);
  return params;
}

function clearErrors() {
  for (const p of document.querySelectorAll('.error')) p.textContent = '';
  for (const el of document.querySelectorAll('[aria-invalid]')) el.removeAttribute('aria-invalid');
}

function showError(parameter, message) {
  const holder = $(parameter + '-error') || $('seed-error');
  holder.textContent = message;
  const control = $(parameter) || document.querySelector('[data-param="' + parameter + '"]');
  if (control) control.setAttribute('aria-invalid', 'true');
}

async function explainFailure(url, fallback) {
  try {
    const reply = await fetch(url);
    const body = await reply.json();
    showError(body.parameter || 'seed', body.message || fallback);
  } catch (e) {
    showError('seed', fallback);
  }
}

// No sheet until a kind is chosen and 問題作成 pressed: the address holds only the settings,
// and the PDF button and the preview show nothing of a sheet chosen before. A link without
// an address cannot be reached by the keyboard, so the greyed button never opens anything.
function clearSheet(params) {
  history.replaceState(null, '', '?' + params.toString());
  const pdf = $('pdf');
  pdf.removeAttribute('href');
  pdf.classList.add('disabled');
  pdf.setAttribute('aria-disabled', 'true');
  state.previewUrl = '';
  const img = $('preview');
  img.hidden = true;
  img.removeAttribute('src');
  $('preview-status').textContent = '';
  $('readability-note').hidden = true;
  $('readable-grid').hidden = true;
}

function update() {
  clearErrors();
  const params = parameters();
  if (!state.seed || (!params.has('kind') && !params.has('grid-drill'))) {
    if (state.seed) clearSheet(params);
    return;
  }
  const query = params.toString();
  history.replaceState(null, '', '?' + query);
  const pdf = $('pdf');
  pdf.href = 'sheet.pdf?' + query;
  pdf.classList.remove('disabled');
  pdf.removeAttribute('aria-disabled');
  const url = 'sheet.png?' + query;
  if (url === state.previewUrl) return;
  state.previewUrl = url;
  const img = $('preview');
  img.classList.add('stale');
  $('preview-status').textContent = '印刷イメージを作っています…';
  img.onload = () => {
    if (img.src.endsWith(url)) {
      img.classList.remove('stale');
      img.hidden = false;
      $('preview-status').textContent = '';
      if (state.reveal) $('preview-area').scrollIntoView();
      state.reveal = false;
    }
  };
  img.onerror = () => {
    state.previewUrl = '';
    $('preview-status').textContent = '印刷イメージを作れませんでした。';
    explainFailure(url, '印刷イメージを作れませんでした。');
  };
  img.alt = '印刷イメージ: ' + $('title').value;
  img.src = url;
  showReadability(query);
}

// Under the preview: the note when the sheet would print too small to read, and a button
// that puts in the grid that reads well.
async function showReadability(query) {
  const note = $('readability-note');
  const button = $('readable-grid');
  let body = { note: '' };
  try {
    const reply = await fetch('api/readability?' + query);
    if (reply.ok) body = await reply.json();
  } catch (e) {
    // The preview says what failed; the note simply stays away.
  }
  if (state.previewUrl !== 'sheet.png?' + query) return; // a later preview asked since
  note.textContent = body.note;
  note.hidden = !body.note;
  const grid = body.down !== undefined;
  button.hidden = !body.note || !grid;
  if (!grid) return;
  button.textContent = (body.across === Number($('across').value)
    ? '縦に ' + body.down + ' 問'
    : '横に ' + body.across + ' 問、縦に ' + body.down + ' 問') + 'にする';
  button.onclick = () => {
    $('across').value = body.across;
    $('down').value = body.down;
    update();
  };
}

function later() {
  clearTimeout(state.timer);
  state.timer = setTimeout(update, PAUSE_MS);
}

function newSeed() {
  const words = new Uint32Array(2);
  crypto.getRandomValues(words);
  return ((BigInt(words[0]) << 32n) | BigInt(words[1])).toString();
}

function make(event) {
  event.preventDefault();
  clearErrors();
  if ($('kind').value === '' && !grid()) {
    showError('kind', '問題の種類を選んでください。');
    $('kind').focus();
    return;
  }
  state.seed = newSeed();
  update();
  // On a narrow screen the preview is under the form: bring it into sight once it is there.
  state.reveal = window.matchMedia('(max-width: 64rem)').matches;
}

async function makeSet() {
  clearErrors();
  const params = parameters();
  if (!params.has('kind') && !params.has('grid-drill')) {
    showError('kind', '問題の種類を選んでください。');
    return;
  }
  params.set('sheets', $('sheets').value);
  params.set('answer-pages', $('answer-pages').value);
  const url = 'set.pdf?' + params.toString();
  const status = $('set-status');
  status.textContent = 'まとめて作っています…';
  try {
    const reply = await fetch(url);
    if (!reply.ok) {
      const body = await reply.json();
      status.textContent = '';
      showError(body.parameter || 'sheets', body.message);
      return;
    }
    const file = await reply.blob();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    const named = /filename\*=UTF-8''([^;]+)/.exec(reply.headers.get('Content-Disposition') || '');
    link.download = named ? decodeURIComponent(named[1]) : 'nukaporu.pdf';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    status.textContent = $('sheets').value + ' 枚できました（' + link.download + '）。';
  } catch (e) {
    status.textContent = 'まとめて作れませんでした。もう一度ためしてください。';
  }
}

// The answer page of a code, fetched so that a wrong code is told beside its field rather
// than as a bare reply in a new tab; a right one is saved as the class sets are.
async function findAnswers(event) {
  event.preventDefault();
  const code = $('code');
  const error = $('code-error');
  error.textContent = '';
  code.removeAttribute('aria-invalid');
  const url = 'answers?' + new URLSearchParams({ code: code.value.trim() }).toString();
  try {
    const reply = await fetch(url);
    if (!reply.ok) {
      const body = await reply.json();
      error.textContent = body.message;
      code.setAttribute('aria-invalid', 'true');
      return;
    }
    const file = await reply.blob();
    const link = document.createElement('a');
    link.href = URL.createObjectURL(file);
    const named = /filename\*=UTF-8''([^;]+)/.exec(reply.headers.get('Content-Disposition') || '');
    link.download = named ? decodeURIComponent(named[1]) : 'nukaporu-answers.pdf';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  } catch (e) {
    error.textContent = '答えのページを作れませんでした。もう一度ためしてください。';
  }
}

function startValues(options) {
  const ranges = options.ranges;
  for (const [name, range] of Object.entries(ranges)) {
    const input = $(name);
    if (!input) continue;
    input.min = range.min;
    input.max = range.max;
    input.value = range.value;
    input.dataset.start = String(range.value);
  }
  addOptions($('paper'), options.paper.map((p) => p.value), options.paper.map((p) => p.value));
  $('paper').value = options.paperValue;
  $('paper').dataset.start = options.paperValue;
  for (const name of ['answers', 'numbers']) {
    addChoices($(name + '-choices'), name, options[name].map((c) => c.value), options[name].map((c) => c.caption));
  }
  for (const [name, start] of [['answers', options.answersValue], ['numbers', options.numbersValue]]) {
    for (const el of document.querySelectorAll('input[name="' + name + '"]')) {
      el.dataset.start = start;
      el.checked = el.value === start;
    }
  }
  addOptions($('font'), options.fonts, options.fonts);
  $('font').value = options.fontValue;
  $('font').dataset.start = options.fontValue;
  addOptions($('answer-pages'), options.answerPages.map((p) => p.value), options.answerPages.map((p) => p.caption));
  $('answer-pages').value = options.answerPagesValue;
  $('instruction').value = $('instruction').dataset.start = options.instruction;
  $('name').value = $('name').dataset.start = options.name;
}

// A link or a bookmark brings its settings and its seed back.
function fromAddress() {
  const params = new URLSearchParams(location.search);
  const y = params.get('year');
  const yearBox = document.querySelector('input[name="year"][value="' + y + '"]');
  if (yearBox) yearBox.checked = true;
  fillKinds();
  if (params.has('kind')) {
    const [first, ...others] = params.get('kind').split(',');
    $('kind').value = first;
    fillMixKinds();
    const counts = new Map((params.get('mix') || '').split(',').map((pair) => pair.split(':')));
    if (counts.has(first)) $('mix-main-count').value = counts.get(first);
    for (const line of document.querySelectorAll('.mix-kind')) {
      const box = line.querySelector('.mix-box');
      if (!box || !others.includes(box.value)) continue;
      box.checked = true;
      if (counts.has(box.value)) line.querySelector('.mix-count').value = counts.get(box.value);
    }
    if (others.length) $('mix-area').open = true;
    const k = kindOf($('kind').value);
    if (k) $('title').value = k.label;
    showColumnForm();
  }
  for (const [name, value] of params) {
    if (name === 'year' || name === 'kind' || name === 'mix') continue;
    if (name === 'seed') { state.seed = value; continue; }
    if (name === 'header') {
      const on = value.split(',');
      for (const el of document.querySelectorAll('.header-field')) el.checked = on.includes(el.value);
      continue;
    }
    const radio = document.querySelector('input[name="' + name + '"][value="' + CSS.escape(value) + '"]');
    const el = radio || $(name);
    if (!el) continue;
    // A box is ticked by 1 and left clear by 0, as the server reads it.
    if (el.type === 'radio') el.checked = true;
    else if (el.type === 'checkbox') el.checked = value === '1';
    else el.value = value;
  }
  if (state.seed) update();
}

async function start() {
  const [kinds, options] = await Promise.all([
    fetch('api/kinds').then((r) => r.json()),
    fetch('api/options').then((r) => r.json()),
  ]);
  state.kinds = kinds;
  state.options = options;
  startValues(options);
  fromAddress();
  for (const el of document.querySelectorAll('input[name="year"]')) {
    el.addEventListener('change', () => {
      fillKinds();
      $('title').value = '';
      later();
    });
  }
  $('grid-drill').addEventListener('change', () => {
    if (grid()) $('title').value = gridTitle();
    else if (kindOf($('kind').value)) $('title').value = kindOf($('kind').value).label;
    later();
  });
  $('kind').addEventListener('change', () => {
    const k = kindOf($('kind').value);
    if (k) $('title').value = k.label;
    for (const line of document.querySelectorAll('.mix-kind')) {
      const box = line.querySelector('.mix-box');
      if (box) line.hidden = box.value === $('kind').value;
    }
    showColumnForm();
    later();
  });
  $('sheet').addEventListener('input', (event) => {
    if (event.target.id !== 'kind' && event.target.name !== 'year') later();
  });
  $('sheet').addEventListener('change', (event) => {
    if (event.target.type === 'radio' && event.target.name !== 'year') later();
    if (event.target.id === 'columns-form') showColumnForm();
  });
  $('sheet').addEventListener('submit', make);
  $('make-set').addEventListener('click', makeSet);
  $('answers').addEventListener('submit', findAnswers);
}

start();
