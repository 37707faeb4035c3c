// The browser's own account of the page's frames, from its trace (the DevTools Tracing
// domain, category "disabled-by-default-devtools.timeline.frame"). Chromium follows every
// frame of a page's compositor through its pipeline ("PipelineReporter", one per frame and
// display refresh, with the refresh's sequence number and whether the frame reached the
// screen) in stages: some are the browser working on the frame, the others the frame waiting
// for a deadline or for the display.
'use strict';

const kCategory = 'disabled-by-default-devtools.timeline.frame';
// Work: the page's main-thread frame (its animation frame callbacks and their WebGL calls,
// style, paint) up to the commit, the commit, the activation, the hand-over to the display
// compositor, and its drawing up to the swap.
const kWorkStages = ['SendBeginMainFrameToCommit', 'Commit', 'EndCommitToActivation', 'Activation',
                     'SubmitToReceiveCompositorFrame', 'StartDrawToSwapStart'];

// Starts recording the frames' trace; `stop()` then gives its events.
async function startTrace(browser) {
  const events = [];
  const collect = (message) => {
    if (message.method === 'Tracing.dataCollected') events.push(...message.params.value);
  };
  browser.listeners.push(collect);
  await browser.send('Tracing.start', {traceConfig: {includedCategories: [kCategory]},
                                       transferMode: 'ReportEvents'});
  return {
    async stop() {
      const complete = browser.waitFor((m) => m.method === 'Tracing.tracingComplete', 60000,
                                        'the end of the frame trace');
      await browser.send('Tracing.end');
      await complete;
      browser.listeners = browser.listeners.filter((l) => l !== collect);
      return events;
    },
  };
}

// Every pipeline report in `events`: {pid, tree, sequence, state, begin, end (µs), stages
// {name: µs}}.
function reports(events) {
  const open = new Map();
  const done = [];
  const sorted = events.filter((e) => e.ph === 'b' || e.ph === 'e').sort((x, y) => x.ts - y.ts);
  for (const e of sorted) {
    const key = `${e.pid}:${JSON.stringify(e.id2 || e.id)}`;
    if (e.name === 'PipelineReporter') {
      const about = e.args && e.args.frame_reporter;
      if (e.ph === 'b' && about) {
        open.set(key, {pid: e.pid, tree: about.layer_tree_host_id, sequence: about.frame_sequence,
                       state: about.state, begin: e.ts, stages: {}, started: {}});
      } else if (e.ph === 'e' && open.has(key)) {
        const report = open.get(key);
        open.delete(key);
        report.end = e.ts;
        delete report.started;
        done.push(report);
      }
      continue;
    }
    const report = open.get(key);
    if (!report) continue;
    if (e.ph === 'b') {
      report.started[e.name] = e.ts;
    } else if (report.started[e.name] !== undefined) {
      report.stages[e.name] = (report.stages[e.name] || 0) + e.ts - report.started[e.name];
      delete report.started[e.name];
    }
  }
  return done;
}

// The page's frames in `events` (the compositor with the most reports: the page's own):
// `work` (ms) of each frame that reached the screen, wholly or in part; `states`, the count of
// each report state; `refreshes`, the display refreshes the trace spans, and `repeated`, those
// of them at which no frame of the page reached the screen whole (the picture stayed). One
// trace at a time: the refreshes between two traces are not counted.
function pageFrames(events) {
  const all = reports(events);
  const counts = new Map();
  for (const r of all) counts.set(`${r.pid}:${r.tree}`, (counts.get(`${r.pid}:${r.tree}`) || 0) + 1);
  const page = [...counts.entries()].sort((x, y) => y[1] - x[1])[0];
  const mine = page ? all.filter((r) => `${r.pid}:${r.tree}` === page[0]) : [];
  const states = {};
  const shown = new Set();
  const refreshes = new Set();
  const work = [];
  for (const r of mine) {
    states[r.state] = (states[r.state] || 0) + 1;
    refreshes.add(r.sequence);
    if (r.state === 'STATE_PRESENTED_ALL') shown.add(r.sequence);
    if (r.state.startsWith('STATE_PRESENTED')) {
      work.push(kWorkStages.reduce((sum, stage) => sum + (r.stages[stage] || 0), 0) / 1000);
    }
  }
  // Sequence numbers count the display's refreshes: the span between the first and the last
  // holds the refreshes at which the page had nothing to show as well.
  const sequences = [...refreshes];
  const span = sequences.length ? Math.max(...sequences) - Math.min(...sequences) + 1 : 0;
  return {work, states, refreshes: span, repeated: span - shown.size};
}

module.exports = {startTrace, pageFrames, kWorkStages};
