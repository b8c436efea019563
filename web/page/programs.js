// What differs between the two programs' pages: the main window's controls
// with the desktop's names and captions, the display window's captions and
// the messages the windows themselves compose. Every number, check and
// refusal comes from the cores.
'use strict';

// A box: [name, caption its label reads, caption heard where a label is shared].
const SWAY_PROGRAMS = {
  duosway: {
    title: '２質点系振動解析プログラム(加速度法)',
    frames: [
      {
        id: 'frmValue', caption: '初期設定', layout: 'stories',
        heads: ['一層目', '二層目'],
        rows: [
          { caption: '剛性K(kN/cm)：', boxes: [['txtK1', '剛性K(kN/cm) 一層目'], ['txtK2', '剛性K(kN/cm) 二層目']] },
          { caption: '質量(kg)：', boxes: [['txtM1', '質量(kg) 一層目'], ['txtM2', '質量(kg) 二層目']] },
          { caption: '1次モード減衰定数(%)：', boxes: [['txtH1', '1次モード減衰定数(%)']] },
          { caption: '2次モード減衰定数(%)：', boxes: [['txtH2', '2次モード減衰定数(%)']] },
          { heading: '時間設定' },
          { caption: '分割時間(s)：', boxes: [['txtTs', '分割時間(s)']] },
          { caption: '解析時間(s)：', boxes: [['txtTl', '解析時間(s)']] },
        ],
      },
      {
        id: 'frmForce', caption: '外力選択', layout: 'actions',
        actions: [
          { option: ['optDis', '初期変位(cm)'], heads: ['１層目の初期変位', '２層目の初期変位'],
            boxes: [['txtLng1', '１層目の初期変位'], ['txtLng2', '２層目の初期変位']] },
          { option: ['optVel', '初期速度(cm/s)'], heads: ['１層目の初期速度', '２層目の初期速度'],
            boxes: [['txtVel1', '１層目の初期速度'], ['txtVel2', '２層目の初期速度']] },
          { option: ['optCycle', '定常波(加速度)'], rows: [
            ['定常波周期(s)：', 'txtOrgCycle', '定常波(加速度) 定常波周期(s)'],
            ['定常波最大値(cm/s2)：', 'txtMax', '定常波(加速度) 定常波最大値(cm/s2)']] },
          { option: ['optCycleDis', '定常波(変位)'], rows: [
            ['定常波周期(s)：', 'txtOrgCyCleDis', '定常波(変位) 定常波周期(s)'],
            ['定常波最大値(cm)：', 'txtDisMax', '定常波(変位) 定常波最大値(cm)']] },
          { option: ['optSelect', '地震波'] },
        ],
      },
    ],
    waveButton: ['cmdWaveSelect', '地震波選択(&W)'],
    waveTitle: '地震波ファイル選択',
    saveButton: ['cmdSaveSelect', '保存先選択(&C)'],
    periods: [['lblOrgCycle1', '一次固有周期(s)：'], ['lblOrgCycle2', '二次固有周期(s)：']],
    periodsBesideButtons: true,
    finished: ['解析終了', '解析終了しました。'],
    stop: ['強制終了', '終了しますか？'],
    noDestination: ['保存先未選択', '保存先が選択されていません。', 'warning'],
    display: {
      title: '動画表示',
      captions: ['入力加速度(cm/s2)', '応答加速度(cm/s2)', '応答速度(cm/s)', '応答変位(cm)'],
      // Each peak box's heading, in the layout's order of peak boxes.
      peakHeads: ['最大値', '一層目最大値', '二層目最大値', '一層目最大値', '二層目最大値', '一層目最大値', '二層目最大値'],
      peakStart: '0',
      valuesCaption: '現在の値',
      values: [['lblDisplayTime', '現在の時刻(s)'], ['lblDisplayCac', '入力加速度'], ['lblDisplayAcc1', '応答加速度①'],
               ['lblDisplayAcc2', '応答加速度②'], ['lblDisplayVel1', '応答速度①'], ['lblDisplayVel2', '応答速度②'],
               ['lblDisplayDis1', '応答変位①'], ['lblDisplayDis2', '応答変位②']],
      valuesInPairs: true,
      legend: [['lblBlueLine', '青線：一層目の応答', 9], ['lblRedLine', '赤線：二層目の応答', 12]],
      cycles: [['txtCycle1', '１次固有周期(s)：'], ['txtCycle2', '２次固有周期(s)：']],
      stopButton: '強制終了',
      // pctFig, twips: its size, the ground line and its hatching.
      figure: { width: 3495, height: 3735, ground: [120, 3240, 3360, 3240], hatch: { from: 360, to: 3240, step: 240, dx: -240, dy: 240 } },
    },
  },
  monosway: {
    title: '１質点系振動解析(線形加速度法)',
    frames: [
      {
        id: 'Frame1', caption: '初期設定', layout: 'plain',
        rows: [
          { caption: '剛性(kN/㎝)：', boxes: [['txtK', '剛性(kN/㎝)']] },
          { caption: '質量(kg)：', boxes: [['txtW', '質量(kg)']] },
          { caption: '減衰定数(%)：', boxes: [['txtH', '減衰定数(%)']] },
          { caption: '分割時間(s)：', boxes: [['txtTs', '分割時間(s)']] },
          { caption: '解析時間(s)：', boxes: [['txtTl', '解析時間(s)']] },
        ],
      },
      {
        id: 'Frame2', caption: '外力選択', layout: 'actions',
        actions: [
          { option: ['optDis', '初期変位(㎝)'], boxes: [['txtFirstDis', '初期変位(㎝)']] },
          { option: ['optVel', '初期速度(㎝/s)'], boxes: [['txtFirstVel', '初期速度(㎝/s)']] },
          { option: ['optOrgCycle', '定常波(加速度)固有周期(s)'], boxes: [['txtOrgCycle', '定常波(加速度)固有周期(s)']],
            rows: [['定常波最大値(cm/s2)：', 'txtCacMax', '定常波最大値(cm/s2)']] },
          { option: ['optOrgCycleDis', '定常波(変位)固有周期(s)'], boxes: [['txtOrgCycleDis', '定常波(変位)固有周期(s)']],
            rows: [['定常波最大値(cm)：', 'txtDisMax', '定常波最大値(cm)']] },
          { option: ['optSelect', '地震波'], waveButtonHere: true },
        ],
      },
    ],
    waveButton: ['cmdWave', '地震波選択'],
    waveTitle: '入力波選択',
    saveButton: ['cmdSelect', '保存先選択(&C)'],
    periods: [['lblOrgCycle', '建物固有周期(s)：']],
    periodsBesideButtons: false,
    finished: ['解析終了', '終了しました。'],
    stop: ['強制終了', '終了します。'],
    noDestination: ['データの保存', '保存先が選択されていません', 'information'],
    display: {
      title: '動画、グラフ表示',
      captions: ['入力加速度', '応答加速度', '応答速度', '応答変位'],
      peakHeads: ['ﾌﾟﾗｽ最大値', 'ﾏｲﾅｽ最大値', 'ﾌﾟﾗｽ最大値', 'ﾏｲﾅｽ最大値', 'ﾌﾟﾗｽ最大値', 'ﾏｲﾅｽ最大値', 'ﾌﾟﾗｽ最大値', 'ﾏｲﾅｽ最大値'],
      peakStart: '0',
      valuesCaption: '現時刻の解析結果の値',
      values: [['lblTime', '時刻(s)：'], ['lblCac1', '入力加速度(cm/s2)'], ['lblAcc1', '応答加速度(cm/s2)'],
               ['lblVel1', '応答速度(cm/s)'], ['lblDis1', '応答変位(cm)']],
      valuesInPairs: false,
      legend: [],
      cycles: [['txtCycle', '建物固有周期(s)：']],
      stopButton: '強制終了(&X)',
      figure: { width: 3495, height: 3495, ground: [120, 3120, 3360, 3120], hatch: { from: 240, to: 3240, step: 120, dx: -120, dy: 240 } },
    },
  },
};
