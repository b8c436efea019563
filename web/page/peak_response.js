// The response spectrum panel of the browser page: the desktop spectrum
// window's controls and chart, built into a <section>. Every number, check
// and text comes from the cores (sway_web_spectrum_open / sway_web_spectrum);
// this file only lays them out and draws them.
//   const panel = createSpectrumPanel(section, cores, session, 'ja');
//   panel.refresh();  // after a run or a new record: what the spectrum is of now
//   panel.setLanguage('en');  // its own texts at once, the cores' once asked again
// Its own texts are each a Japanese with its English ({ ja, en }).
// Plain script: defines createSpectrumPanel globally (and for CommonJS).
(function () {
  'use strict';

  const said = (ja, en) => ({ ja, en });
  const QUANTITIES = [said('変位 Sd', 'Displacement Sd'), said('擬似速度 pSv', 'Pseudo-velocity pSv'),
                      said('擬似加速度 pSa', 'Pseudo-acceleration pSa'), said('絶対加速度 Sa', 'Absolute acceleration Sa')];
  const AXES = [['optLinear', said('線形', 'Linear')], ['optLog', said('対数', 'Logarithmic')],
                ['optTripartite', said('三軸図', 'Tripartite')]];
  const PERIOD_AXIS = said('周期 T (s)', 'Period T (s)');
  const COMPUTING = said('計算中…', 'Computing…');
  const FLOORS_CAPTION = said('各層の最大変位', 'Peak displacement of each story');
  const COLORS = ['#0000ff', '#ff0000', '#008000', '#ff00ff', '#008080'];  // per damping box
  const DAMPING_BOXES = 5;
  const MARGIN = { left: 78, top: 40, right: 24, bottom: 62 };
  const MOST_DECADES = 6;
  const FONT = '"Noto Sans CJK JP", "Yu Gothic", Meiryo, sans-serif';

  const CSS = `
.sp-panel{font-size:14px;display:flex;flex-direction:column;gap:.5rem;max-width:1100px}
.sp-panel p{margin:0}
.sp-record{white-space:pre-line}
.sp-body{display:flex;flex-wrap:wrap;gap:.75rem;align-items:flex-start}
.sp-chart{flex:1 1 480px;min-width:0;display:flex;flex-direction:column;gap:.25rem}
.sp-chart canvas{width:100%;display:block;border:1px solid #bbb;background:#fff}
.sp-settings{flex:0 1 230px;display:flex;flex-direction:column;gap:.5rem}
.sp-panel fieldset{margin:0;padding:.25rem .5rem .5rem;border:1px solid #bbb}
.sp-panel legend{padding:0 .25rem}
.sp-tabs{display:flex;flex-wrap:wrap;gap:.25rem .75rem;border:0;padding:0}
.sp-row{display:grid;grid-template-columns:1fr 5.5em;gap:.25rem;align-items:center;margin:.15rem 0}
.sp-row input{width:100%;box-sizing:border-box;text-align:right;font:inherit;padding:.15rem .25rem}
.sp-panel label{cursor:pointer}
.sp-errors{color:#c00000;white-space:pre-line}
.sp-errors:empty,.sp-status:empty,.sp-message:empty{display:none}
.sp-message{border:1px solid #c08000;background:#fff8e0;padding:.4rem .6rem;white-space:pre-line}
.sp-building{white-space:pre-line;user-select:text}
.sp-table{border-collapse:collapse;width:100%;max-width:640px}
.sp-table th,.sp-table td{border:1px solid #bbb;padding:.15rem .4rem}
.sp-table td{text-align:right;font-variant-numeric:tabular-nums}
.sp-table th[scope=row]{white-space:nowrap}
.sp-table-wrap{overflow-x:auto}
.sp-panel :focus-visible{outline:2px solid #0060df;outline-offset:1px}
@media (max-width:520px){.sp-settings{flex:1 1 100%}}
`;

  // Text for a tick: the shortest decimal, without the binary noise of k * step.
  const formatted = (value) => String(Number(value.toPrecision(12)));

  function niceStep(value) {
    const decade = Math.pow(10, Math.floor(Math.log10(value)));
    for (const factor of [1, 2, 5]) if (factor * decade >= value * (1 - 1e-12)) return factor * decade;
    return 10 * decade;
  }

  function linearAxis(largest) {
    const axis = { log: false, low: 0, high: 1 };
    if (!(largest > 0) || !Number.isFinite(largest)) return axis;
    const step = niceStep(largest / 5);
    axis.high = Math.ceil(largest / step * (1 - 1e-12)) * step;
    return axis;
  }

  function logAxis(smallest, largest) {
    const axis = { log: true, low: 1, high: 10 };
    if (!(largest > 0) || !Number.isFinite(largest)) return axis;
    if (!(smallest > 0) || smallest > largest) smallest = largest;
    axis.high = Math.pow(10, Math.ceil(Math.log10(largest) - 1e-12));
    axis.low = Math.pow(10, Math.floor(Math.log10(smallest) + 1e-12));
    axis.low = Math.max(axis.low, axis.high / Math.pow(10, MOST_DECADES));
    if (axis.low >= axis.high) axis.low = axis.high / 10;
    return axis;
  }

  const fraction = (axis, v) => (axis.log
    ? (Math.log10(v) - Math.log10(axis.low)) / (Math.log10(axis.high) - Math.log10(axis.low))
    : (v - axis.low) / (axis.high - axis.low));
  const shows = (axis, v) => v !== null && Number.isFinite(v) && (!axis.log || v > 0);

  function ticks(axis) {
    const list = [];
    if (!axis.log) {
      const step = niceStep(axis.high / 5);
      for (let k = 0; k * step <= axis.high * (1 + 1e-12); ++k) list.push({ value: k * step, labelled: true });
      return list;
    }
    const first = Math.round(Math.log10(axis.low)), last = Math.round(Math.log10(axis.high));
    const few = last - first <= 2;  // few decades: 2 and 5 are labelled as well
    for (let e = first; e <= last; ++e) {
      const decade = Math.pow(10, e);
      list.push({ value: decade, labelled: true });
      if (e === last) break;
      for (let m = 2; m <= 9; ++m) list.push({ value: m * decade, labelled: few && (m === 2 || m === 5) });
    }
    return list;
  }

  // The plot's frame: the axes fitted to the periods, curves and markers.
  function frameOf(view, axes, width, height) {
    const logPeriod = axes !== 'linear';
    let shortest = 0, longest = 0, smallest = 0, largest = 0;
    for (const t of view.periods) {
      if (!(t > 0)) continue;
      shortest = shortest > 0 ? Math.min(shortest, t) : t;
      longest = Math.max(longest, t);
    }
    const take = (period, v) => {
      if (v === null || !Number.isFinite(v) || (logPeriod && !(period > 0))) return;
      largest = Math.max(largest, v);
      if (v > 0) smallest = smallest > 0 ? Math.min(smallest, v) : v;
    };
    for (const curve of view.curves) curve.values.forEach((v, i) => take(view.periods[i], v));
    for (const marker of view.markers) {
      take(marker.period, marker.value);
      longest = Math.max(longest, marker.period);
    }
    const plot = { left: MARGIN.left, top: MARGIN.top, right: width - MARGIN.right, bottom: height - MARGIN.bottom };
    const x = logPeriod ? logAxis(shortest, longest) : linearAxis(longest);
    const y = axes === 'linear' ? linearAxis(largest) : logAxis(smallest, largest);
    const at = (period, value) => [plot.left + fraction(x, period) * (plot.right - plot.left),
                                   plot.bottom - fraction(y, value) * (plot.bottom - plot.top)];
    return { plot, x, y, at };
  }

  function legendBox(ctx, f, view) {
    if (view.curves.length === 0) return null;
    ctx.font = `11px ${FONT}`;
    const widest = Math.max(...view.curves.map((c) => ctx.measureText(c.legend).width));
    const row = 15;
    return { left: f.plot.right - widest - 46, top: f.plot.top + 8, width: widest + 38,
             height: row * view.curves.length + 8, row };
  }

  const intersects = (a, b) => a && b && a.left < b.left + b.width && b.left < a.left + a.width &&
    a.top < b.top + b.height && b.top < a.top + a.height;

  // Lines of constant Sd (pSv = w Sd) and constant pSa (pSv = pSa / w) on log pSv against log T.
  function tripartiteLines(f, view) {
    const twoPi = 2 * Math.PI;
    const decades = (low, high) => {
      const values = [];
      if (!(low > 0) || !(high > low)) return values;
      for (let e = Math.floor(Math.log10(low)); e <= Math.ceil(Math.log10(high)); ++e) values.push(Math.pow(10, e));
      return values;
    };
    const lines = [];
    for (const sd of decades(f.y.low * f.x.low / twoPi, f.y.high * f.x.high / twoPi))
      lines.push({ value: sd, displacement: true, text: `${formatted(sd)} cm` });
    const unit = view.accelerationUnit > 0 ? view.accelerationUnit : 1;
    for (const psa of decades(twoPi * f.y.low / f.x.high / unit, twoPi * f.y.high / f.x.low / unit))
      lines.push({ value: psa * unit, displacement: false, text: `${formatted(psa)} ${view.accelerationUnitName}` });
    return lines;
  }
  const lineVelocity = (line, t) => (line.displacement ? 2 * Math.PI * line.value / t : line.value * t / (2 * Math.PI));
  const linePeriod = (line, v) => (line.displacement ? 2 * Math.PI * line.value / v : 2 * Math.PI * v / line.value);

  // Each line named where it enters the plot, clear of the legend and of the other names.
  function tripartiteLabels(ctx, f, view, legend) {
    ctx.font = `10px ${FONT}`;
    const height = 12;
    const labels = [];
    const inside = (v, low, high) => v >= low && v <= high;
    const valueAt = (y) => {
      const part = (f.plot.bottom - y) / (f.plot.bottom - f.plot.top);
      return Math.pow(10, Math.log10(f.y.low) + part * (Math.log10(f.y.high) - Math.log10(f.y.low)));
    };
    const boxAt = ([x, y], text, below) => ({ left: x + 3, top: below ? y + 2 : y - 2 - height,
                                               width: ctx.measureText(text).width, height, text });
    for (const line of tripartiteLines(f, view)) {
      const edge = line.displacement ? f.y.high : f.y.low;
      const t = linePeriod(line, edge);
      let box;
      if (inside(t, f.x.low, f.x.high)) {
        box = boxAt(f.at(t, edge), line.text, line.displacement);
      } else {
        const v = lineVelocity(line, f.x.low);
        if (!inside(v, f.y.low, f.y.high)) continue;
        box = boxAt(f.at(f.x.low, v), line.text, false);
      }
      if (intersects(box, legend) && line.displacement) {
        // Slid down the line to below the legend.
        const below = legend.top + legend.height + 2;
        const slid = linePeriod(line, valueAt(below));
        if (!inside(slid, f.x.low, f.x.high)) continue;
        box = boxAt(f.at(slid, valueAt(below)), line.text, true);
      }
      const inPlot = box.left >= f.plot.left && box.top >= f.plot.top && box.left + box.width <= f.plot.right &&
        box.top + box.height <= f.plot.bottom;
      if (inPlot && !intersects(box, legend) && !labels.some((l) => intersects(l, box))) labels.push(box);
    }
    return labels;
  }

  function drawChart(canvas, view, axes, sayIn) {
    const width = canvas.clientWidth || 760;
    const height = Math.round(Math.min(520, Math.max(260, width * 460 / 760)));
    const ratio = window.devicePixelRatio || 1;
    canvas.style.height = `${height}px`;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    const ctx = canvas.getContext('2d');
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, width, height);
    if (!view) return;
    const f = frameOf(view, axes, width, height);
    const { plot } = f;

    // Grid, ticks and their numbers.
    ctx.font = `11px ${FONT}`;
    ctx.lineWidth = 0.6;
    ctx.textBaseline = 'alphabetic';
    for (const tick of ticks(f.x)) {
      const x = f.at(tick.value, f.y.log ? f.y.low : 0)[0];
      if (tick.labelled) {
        ctx.strokeStyle = '#c8c8c8';
        ctx.setLineDash([1, 2]);
        ctx.beginPath(); ctx.moveTo(x, plot.top); ctx.lineTo(x, plot.bottom); ctx.stroke();
        ctx.setLineDash([]);
      }
      ctx.strokeStyle = '#000';
      ctx.beginPath(); ctx.moveTo(x, plot.bottom); ctx.lineTo(x, plot.bottom + (tick.labelled ? 5 : 3)); ctx.stroke();
      if (tick.labelled) {
        ctx.fillStyle = '#000';
        ctx.textAlign = 'center';
        ctx.fillText(formatted(tick.value), x, plot.bottom + 19);
      }
    }
    for (const tick of ticks(f.y)) {
      const y = f.at(f.x.log ? f.x.low : 0, tick.value)[1];
      if (tick.labelled) {
        ctx.strokeStyle = '#c8c8c8';
        ctx.setLineDash([1, 2]);
        ctx.beginPath(); ctx.moveTo(plot.left, y); ctx.lineTo(plot.right, y); ctx.stroke();
        ctx.setLineDash([]);
      }
      ctx.strokeStyle = '#000';
      ctx.beginPath(); ctx.moveTo(plot.left - (tick.labelled ? 5 : 3), y); ctx.lineTo(plot.left, y); ctx.stroke();
      if (tick.labelled) {
        ctx.fillStyle = '#000';
        ctx.textAlign = 'right';
        ctx.fillText(formatted(tick.value), plot.left - 8, y + 4);
      }
    }
    ctx.lineWidth = 1;
    ctx.strokeStyle = '#000';
    ctx.strokeRect(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    ctx.font = `12px ${FONT}`;
    ctx.textAlign = 'center';
    ctx.fillText(sayIn(PERIOD_AXIS), (plot.left + plot.right) / 2, plot.bottom + 40);
    ctx.save();
    ctx.translate(16, (plot.top + plot.bottom) / 2);
    ctx.rotate(-Math.PI / 2);
    ctx.textBaseline = 'top';
    ctx.fillText(view.valueAxis, 0, 0);
    ctx.restore();
    ctx.textAlign = 'left';
    ctx.font = `14px ${FONT}`;
    ctx.fillText(view.title, plot.left, 26);
    if (view.note) {
      ctx.font = `11px ${FONT}`;
      ctx.fillText(view.note, plot.left, height - 6, width - plot.left - 4);
    }

    const legend = legendBox(ctx, f, view);
    ctx.save();
    ctx.beginPath();
    ctx.rect(plot.left, plot.top, plot.right - plot.left, plot.bottom - plot.top);
    ctx.clip();
    if (axes === 'tripartite') {
      ctx.strokeStyle = '#969696';
      ctx.lineWidth = 0.6;
      for (const line of tripartiteLines(f, view)) {
        ctx.beginPath();
        ctx.moveTo(...f.at(f.x.low, lineVelocity(line, f.x.low)));
        ctx.lineTo(...f.at(f.x.high, lineVelocity(line, f.x.high)));
        ctx.stroke();
      }
      ctx.fillStyle = '#3c3c3c';
      ctx.textAlign = 'left';
      ctx.textBaseline = 'top';
      for (const label of tripartiteLabels(ctx, f, view, legend)) ctx.fillText(label.text, label.left, label.top);
      ctx.textBaseline = 'alphabetic';
    }
    view.curves.forEach((curve, c) => {
      ctx.strokeStyle = COLORS[c % COLORS.length];
      ctx.lineWidth = 1.4;
      ctx.beginPath();
      let open = false;
      curve.values.forEach((v, i) => {
        const t = view.periods[i];
        if (!shows(f.x, t) || !shows(f.y, v)) { open = false; return; }
        const [x, y] = f.at(t, v);
        if (open) ctx.lineTo(x, y); else ctx.moveTo(x, y);
        open = true;
      });
      ctx.stroke();
    });
    ctx.restore();

    // The building's natural periods on the curves.
    ctx.font = `11px ${FONT}`;
    for (const marker of view.markers) {
      if (!shows(f.x, marker.period) || !shows(f.y, marker.value)) continue;
      const [x, y] = f.at(marker.period, marker.value);
      ctx.strokeStyle = '#000';
      ctx.lineWidth = 0.8;
      ctx.setLineDash([4, 3]);
      ctx.beginPath(); ctx.moveTo(x, plot.bottom); ctx.lineTo(x, y); ctx.stroke();
      ctx.setLineDash([]);
      ctx.fillStyle = '#000';
      ctx.beginPath(); ctx.arc(x, y, 4, 0, 2 * Math.PI); ctx.fill();
      ctx.fillText(marker.label, x + 6, y - 6);
    }

    if (legend) {
      ctx.fillStyle = '#fff';
      ctx.strokeStyle = '#000';
      ctx.lineWidth = 0.6;
      ctx.fillRect(legend.left, legend.top, legend.width, legend.height);
      ctx.strokeRect(legend.left, legend.top, legend.width, legend.height);
      ctx.font = `11px ${FONT}`;
      view.curves.forEach((curve, i) => {
        const y = legend.top + 4 + legend.row * (i + 0.5);
        ctx.strokeStyle = COLORS[i % COLORS.length];
        ctx.lineWidth = 1.6;
        ctx.beginPath(); ctx.moveTo(legend.left + 6, y); ctx.lineTo(legend.left + 28, y); ctx.stroke();
        ctx.fillStyle = '#000';
        ctx.fillText(curve.legend, legend.left + 32, y + 4);
      });
    }
  }

  // A C string argument on the module's heap, freed by the caller.
  function heapText(cores, text) {
    const size = cores.lengthBytesUTF8(text) + 1;
    const at = cores._malloc(size);
    cores.stringToUTF8(text, at, size);
    return at;
  }

  function element(tag, props = {}, children = []) {
    const node = document.createElement(tag);
    for (const [key, value] of Object.entries(props)) {
      if (key === 'said') node.said = value;
      else if (key === 'class') node.className = value;
      else if (key === 'text') node.textContent = value;
      else if (key.startsWith('aria') || key === 'role' || key === 'for') node.setAttribute(key.replace(/^aria([A-Z])/, (m, c) => `aria-${c.toLowerCase()}`), value);
      else node[key] = value;
    }
    for (const child of children) node.append(child);
    return node;
  }

  // A node whose text is said (node.said), given its text in the language now.
  const spoken = (node, text) => Object.assign(node, { said: text });

  function numberRow(id, caption, value) {
    const input = element('input', { id, type: 'text', inputMode: 'decimal', value, autocomplete: 'off',
                                      spellcheck: false });
    return { row: element('div', { class: 'sp-row' }, [element('label', { for: id, said: caption }), input]), input };
  }

  function createSpectrumPanel(section, cores, session, startLanguage = 'ja') {
    let language = startLanguage;
    const sayIn = (text) => (language === 'en' ? text.en : text.ja);
    const words = (text) => spoken(document.createTextNode(''), text);
    if (!document.getElementById('sp-style')) {
      document.head.append(element('style', { id: 'sp-style', text: CSS }));
    }
    section.classList.add('sp-panel');
    section.replaceChildren();
    const spectrumName = said('応答スペクトル', 'Response spectrum');
    if (!section.hasAttribute('aria-label')) section.setAttribute('aria-label', sayIn(spectrumName));

    const heading = element('h2', { said: spectrumName });
    const message = element('p', { class: 'sp-message', id: 'lblSpectrumMessage', role: 'status' });
    const record = element('p', { class: 'sp-record', id: 'lblRecord', ariaLive: 'polite' });

    const quantityRadios = QUANTITIES.map((caption, i) => element('input', {
      type: 'radio', name: 'tabQuantity', id: `tabQuantity${i}`, value: String(i), checked: i === 0 }));
    const tabs = element('fieldset', { class: 'sp-tabs', id: 'tabQuantity' }, [
      element('legend', { said: said('応答量', 'Quantity') }),
      ...quantityRadios.map((radio, i) => element('label', {}, [radio, ' ', words(QUANTITIES[i])]))]);
    const canvas = element('canvas', { id: 'pctSpectrum', role: 'img', ariaLabel: sayIn(spectrumName),
                                       ariaDescribedby: 'lblRecord' });
    const status = element('p', { class: 'sp-status', id: 'lblStatus', ariaLive: 'polite' });

    const axisRadios = AXES.map(([id], i) => element('input', { type: 'radio', name: 'spAxes', id, checked: i === 0 }));
    const axesBox = element('fieldset', { id: 'fraAxes' }, [element('legend', { said: said('軸', 'Axes') }),
      ...axisRadios.map((radio, i) => element('div', {}, [radio,
        element('label', { for: AXES[i][0] }, [' ', words(AXES[i][1])])]))]);
    const gravity = element('input', { type: 'checkbox', id: 'chkGravity' });
    const gravityRow = element('div', {}, [gravity, element('label', { for: 'chkGravity' },
      [' ', words(said('加速度を g で表示', 'Accelerations in g'))])]);
    const shortest = numberRow('txtPeriodMin', said('最短周期(s)', 'Shortest period (s)'), '0.02');
    const longest = numberRow('txtPeriodMax', said('最長周期(s)', 'Longest period (s)'), '5');
    const count = numberRow('txtPeriodCount', said('周期の個数', 'Number of periods'), '200');
    const periodsBox = element('fieldset', { id: 'fraPeriods' }, [element('legend', { said: said('周期', 'Periods') }),
      shortest.row, longest.row, count.row]);
    const dampings = [];
    for (let i = 1; i <= DAMPING_BOXES; ++i)
      dampings.push(numberRow(`txtDamping${i}`, said(`減衰定数${i}`, `Damping ratio ${i}`), ''));
    const dampingBox = element('fieldset', { id: 'fraDamping' }, [
      element('legend', { said: said('減衰定数(%)', 'Damping ratio (%)') }), ...dampings.map((d) => d.row)]);
    const errors = element('p', { class: 'sp-errors', id: 'lblErrors', role: 'alert' });

    const building = element('p', { class: 'sp-building', id: 'lblBuilding', ariaLive: 'polite' });
    const table = element('table', { class: 'sp-table', id: 'tblFloors' });
    const tableWrap = element('div', { class: 'sp-table-wrap' }, [table]);
    tableWrap.hidden = true;

    section.append(heading, message, record, element('div', { class: 'sp-body' }, [
      element('div', { class: 'sp-chart' }, [tabs, canvas, status]),
      element('div', { class: 'sp-settings' }, [axesBox, gravityRow, periodsBox, dampingBox, errors])]),
    building, tableWrap);

    let opened = null;  // the open answer
    let shown = null;   // the last view without errors
    let pending = 0;

    const axes = () => (axisRadios[2].checked ? 'tripartite' : axisRadios[1].checked ? 'log' : 'linear');
    // The tripartite chart is of pSv.
    const quantity = () => (axes() === 'tripartite' ? 1 : quantityRadios.findIndex((r) => r.checked));

    function call(name, ...args) {
      const held = [];
      const pass = args.map((a) => (typeof a === 'string' ? (held.push(heapText(cores, a)), held.at(-1)) : a));
      try {
        const text = cores.UTF8ToString(cores[`_sway_web_${name}`](...pass));
        return text ? JSON.parse(text) : null;
      } finally {
        held.forEach((at) => cores._free(at));
      }
    }

    function showTable(view) {
      tableWrap.hidden = !(opened && opened.floorTable);
      if (tableWrap.hidden) return;
      const head = element('tr', {}, [element('td', { text: '' }),
        ...opened.columns.map((c) => element('th', { scope: 'col', text: c }))]);
      const rows = opened.rows.map((r, f) => element('tr', {}, [element('th', { scope: 'row', text: r }),
        ...opened.columns.map((c, k) => element('td', { text: view && view.cells ? view.cells[f][k] : '' }))]));
      table.replaceChildren(element('caption', { text: sayIn(FLOORS_CAPTION) }),
                            element('thead', {}, [head]),
                            element('tbody', {}, rows));
    }

    function compute() {
      pending = 0;
      if (!opened || opened.refused) return;
      const view = call('spectrum', session, quantity(), gravity.checked ? 1 : 0, shortest.input.value,
                        longest.input.value, count.input.value, dampings.map((d) => d.input.value).join('\t'));
      if (!view) return;
      errors.textContent = view.errors.join('\n');
      status.textContent = view.status;
      tabs.disabled = axes() === 'tripartite';
      if (view.errors.length > 0) return;  // the chart keeps the last spectra it could show
      shown = view;
      drawChart(canvas, shown, axes(), sayIn);
      canvas.setAttribute('aria-label', `${view.title}: ${view.curves.map((c) => c.legend).join(', ')}`);
      building.textContent = view.building.join('\n');
      showTable(view);
    }

    // Computing takes a moment for a long record: the status says so first.
    function schedule() {
      if (pending) clearTimeout(pending);
      status.textContent = sayIn(COMPUTING);
      pending = setTimeout(compute, 120);
    }

    // The texts of what was opened, from the cores in the language now.
    function showOpened() {
      message.textContent = opened.refused ? opened.message : '';
      message.setAttribute('aria-label', opened.refused ? opened.title : '');
      record.textContent = opened.refused ? '' : opened.caption;
    }

    function refresh() {
      opened = call('spectrum_open', session);
      if (!opened) return;
      showOpened();
      if (opened.refused) {
        shown = null;
        drawChart(canvas, null, axes(), sayIn);
        building.textContent = '';
        tableWrap.hidden = true;
        status.textContent = '';
        return;
      }
      // As the window opening on new inputs: the damping boxes return to the building's own and 5 %.
      dampings.forEach((d, i) => { d.input.value = opened.dampings[i] ?? ''; });
      schedule();
    }

    for (const radio of [...quantityRadios, ...axisRadios]) radio.addEventListener('change', compute);
    gravity.addEventListener('change', compute);
    for (const box of [shortest, longest, count, ...dampings]) box.input.addEventListener('input', schedule);
    let width = 0;
    const resized = new ResizeObserver(() => {
      if (canvas.clientWidth === width) return;
      width = canvas.clientWidth;
      requestAnimationFrame(() => drawChart(canvas, shown, axes(), sayIn));
    });
    resized.observe(canvas);

    // Every text in another language: the panel's own at once; the cores'
    // (what it is of, the chart's and the table's) asked again while it is shown.
    function setLanguage(chosen) {
      language = chosen;
      sayOwnTexts();
      canvas.setAttribute('aria-label', sayIn(spectrumName));
      if (section.hidden || !opened) return;
      opened = call('spectrum_open', session);
      if (!opened) return;
      if (opened.refused) {
        refresh();
        return;
      }
      showOpened();
      compute();
    }

    function sayOwnTexts() {
      for (const node of [section, ...section.querySelectorAll('*')]) {
        for (const child of node.childNodes) if (child.said) child.textContent = sayIn(child.said);
      }
      if (table.caption) table.caption.textContent = sayIn(FLOORS_CAPTION);
    }

    sayOwnTexts();
    refresh();
    return { refresh, setLanguage, element: section };
  }

  globalThis.createSpectrumPanel = createSpectrumPanel;
  if (typeof module !== 'undefined' && module.exports) module.exports = { createSpectrumPanel };
})();
